#include "tableau/acceptance.h"

#include <algorithm>

#include "tableau/classify.h"
#include "tableau/loop_ops.h"
#include "tableau/loop_truth.h"

namespace pltl {

bool loopStart(const FormulaSet& last, const FormulaSet& y) {
  return isSubset(removeFulfilled(mergeUntils(last, y)), alwUnfold(y));
}

namespace {

using Signature = CoverTable::Signature;

void markKey(Signature& s, std::uint64_t key) {
  const std::uint64_t h = key * 0x9E3779B97F4A7C15ULL;
  const unsigned bit = static_cast<unsigned>(h >> 56);
  s[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

// Keys by structure one level down, so that the unfolding's X (G a) and NOT a can be marked
// without building them.
std::uint64_t keyOf(const Formula& f) {
  if (f.is(Kind::X)) return f.operand().id() * 4 + 1;
  if (f.is(Kind::NOT)) return f.operand().id() * 4 + 2;
  return f.id() * 4;
}

bool within(const Signature& a, const Signature& b) {
  return ((a[0] & ~b[0]) | (a[1] & ~b[1]) | (a[2] & ~b[2]) | (a[3] & ~b[3])) == 0;
}

// Calls fn with the key of formulas of `last` that a covering set must hold in its unfolding:
// no merge replaces them and none can be dropped as fulfilled. An F or U formula whose goal might
// end up in the merged set (a goal among the formulas of `last`, or a next-until formula, which a
// merge can bring in) is left out.
template <class Fn>
void forEachNeededKey(const FormulaList& last, Fn&& fn) {
  auto goalOf = [](const Formula& f) -> const Formula& {
    return f.is(Kind::F) ? f.operand() : f.right();
  };
  const bool anyGoal = std::any_of(last.begin(), last.end(),
                                   [](const Formula& f) { return f.is(Kind::F) || f.is(Kind::U); });
  const FormulaSeen members = anyGoal ? FormulaSeen(last) : FormulaSeen();
  for (const Formula& f : last) {
    if (f.is(Kind::F) || f.is(Kind::U)) {
      const Formula& goal = goalOf(f);
      if (members.contains(goal) || isNextUntil(goal)) continue;
    } else if (isNextUntil(f)) {
      continue;
    }
    fn(keyOf(f));
  }
}

// Calls fn with the key of each formula of alwUnfold(y), repeats possible.
template <class Fn>
void forEachUnfoldedKey(std::span<const Formula> y, Fn&& fn) {
  for (const Formula& f : y) {
    fn(keyOf(f));
    if (f.is(Kind::G)) {
      fn(keyOf(f.operand()));
      fn(f.id() * 4 + 1);
    } else if (isGType(f)) {
      fn(f.operand().operand().id() * 4 + 2);
      fn(f.id() * 4 + 1);
    }
  }
}

Signature signatureOf(const std::vector<std::uint64_t>& keys) {
  Signature s{};
  for (std::uint64_t key : keys) markKey(s, key);
  return s;
}

Signature unfoldsOf(const FormulaSet& y) {
  Signature s{};
  forEachUnfoldedKey(y.elems(), [&](std::uint64_t key) { markKey(s, key); });
  return s;
}

constexpr std::uint64_t kHashBase = 0x100000001B3ULL;

std::uint64_t mixKey(std::uint64_t x) {
  x = (x ^ (x >> 31)) * 0x7FB5D329728EA185ULL;
  return x ^ (x >> 27);
}

bool isConstantOrLiteral(const Formula& f) {
  const Formula& g = f.is(Kind::NOT) ? f.operand() : f;
  return g.is(Kind::VAR) || g.is(Kind::TRUE) || g.is(Kind::FALSE);
}

// Whether some m of ms answers the next-until formula h (same goal, supOR).
bool hasPartner(const Formula& h, const FormulaList& ms) {
  for (const Formula& m : ms)
    if (second(h) == second(m) && supOR(h, m)) return true;
  return false;
}

// Whether m answers some h of hs.
bool answersSome(const Formula& m, const FormulaList& hs) {
  for (const Formula& h : hs)
    if (second(h) == second(m) && supOR(h, m)) return true;
  return false;
}

bool byIdentity(const Formula& a, const Formula& b) { return a.node() < b.node(); }

bool isMember(const FormulaList& members, const std::vector<std::uint32_t>& byId,
              const Formula& f) {
  auto it = std::lower_bound(byId.begin(), byId.end(), f.node(),
                             [&](std::uint32_t i, const void* n) { return members[i].node() < n; });
  return it != byId.end() && members[*it] == f;
}

bool inSorted(const FormulaList& sorted, const Formula& f) {
  return std::binary_search(sorted.begin(), sorted.end(), f, byIdentity);
}

FormulaList sortedByIdentity(FormulaList xs) {
  std::sort(xs.begin(), xs.end(), byIdentity);
  return xs;
}

}  // namespace

// The loop from start to the last node of the indexed branch, ranged over by one node of each
// kind: the kinds that have a member in the loop, then every node too recent to have its kind.
class PathLoop final : public LoopShape {
 public:
  PathLoop(const BranchIndex& index, std::size_t start) : index_(index), start_(start) {
    for (std::uint32_t k = index.latestKind_;
         k != BranchIndex::kNoKind && index.kinds_[k].lastPos >= start;
         k = index.kinds_[k].older)
      range_.push_back(index.kinds_[k].lastPos);
    const std::size_t lastPoint = index.pointStarts_.size() - 1;
    const std::size_t recent =
        lastPoint >= index.window_ ? index.pointStarts_[lastPoint - index.window_] : 0;
    for (std::size_t pos = std::max(start, recent); pos < index.path_.size(); ++pos)
      range_.push_back(pos);
  }

  std::span<const std::size_t> range() const override { return range_; }
  std::span<const Formula> formulas(std::size_t pos) const override {
    return index_.node(pos).formulas.elems();
  }
  std::size_t next(std::size_t pos) const override { return index_.nextOnLoop(start_, pos); }

 private:
  const BranchIndex& index_;
  std::size_t start_;
  std::vector<std::size_t> range_;
};

CoverTable::~CoverTable() = default;

// loopStart computed on the two entries, without building the merged and unfolded sets.
bool CoverTable::coversEntries(const Entry& l, const Entry& y) {
  auto replaced = [&](const Formula& f) { return isNextUntil(f) && hasPartner(f, y.nextUntils); };
  // Whether g is in the merged set: kept from the last node, or brought in from y.
  auto merged = [&](const Formula& g) {
    if (isMember(l.members.elems(), l.byIdentity, g) && !replaced(g)) return true;
    return isNextUntil(g) && isMember(y.members.elems(), y.byIdentity, g) &&
           answersSome(g, l.nextUntils);
  };
  auto inUnfolding = [&](const Formula& f) {
    if (isMember(y.members.elems(), y.byIdentity, f) || inSorted(y.gKernels, f)) return true;
    if (f.is(Kind::NOT) && inSorted(y.nfKernels, f.operand())) return true;
    return f.is(Kind::X) && isGType(f.operand()) &&
           isMember(y.members.elems(), y.byIdentity, f.operand());
  };
  // Newest first: when y lies earlier in the same state, what it lacks arrived last.
  const FormulaList& lm = l.members.elems();
  for (auto it = lm.rbegin(); it != lm.rend(); ++it) {
    const Formula& f = *it;
    if (replaced(f)) continue;  // its partners come from y, which lies in y's unfolding
    if (inUnfolding(f)) continue;
    if (f.is(Kind::F) && merged(f.operand())) continue;
    if (f.is(Kind::U) && merged(f.right())) continue;
    return false;
  }
  return true;
}

CoverTable::Id CoverTable::intern(const TableauNode& n) {
  const FormulaList& members = n.formulas.elems();
  auto [lo, hi] = byHash_.equal_range(n.formulasHash);
  for (auto it = lo; it != hi; ++it) {
    Entry& e = sets_[it->second];
    if (e.members.size() != members.size()) continue;
    // Equal sets mostly come in the same order; otherwise compare as sets.
    if (e.members.sharesWith(n.formulas) || e.members.elems() == members) return it->second;
    const auto& byId = sorted(e);
    bool same = true;
    for (std::size_t i = 0; i < members.size() && same; ++i)
      same = isMember(e.members.elems(), byId, members[i]);
    if (same) return it->second;
  }
  Entry e;
  for (const Formula& f : members) {
    if (f.is(Kind::G)) e.gKernels.push_back(f.operand());
    if (f.is(Kind::NOT) && f.operand().is(Kind::F)) e.nfKernels.push_back(f.operand().operand());
    if (isNextUntil(f)) e.nextUntils.push_back(f);
  }
  e.gKernels = sortedByIdentity(std::move(e.gKernels));
  e.nfKernels = sortedByIdentity(std::move(e.nfKernels));
  forEachNeededKey(n.formulas.elems(), [&](std::uint64_t key) { e.neededKeys.push_back(key); });
  e.needs = signatureOf(e.neededKeys);
  e.unfolds = unfoldsOf(n.formulas);
  e.members = n.formulas;
  formulas_ += e.members.size() + 1;
  const Id id = static_cast<Id>(sets_.size());
  sets_.push_back(std::move(e));
  byHash_.emplace(n.formulasHash, id);
  return id;
}

const std::vector<std::uint32_t>& CoverTable::sorted(Entry& e) {
  if (e.byIdentity.size() != e.members.size()) {
    e.byIdentity.resize(e.members.size());
    for (std::uint32_t i = 0; i < e.byIdentity.size(); ++i) e.byIdentity[i] = i;
    const FormulaList& m = e.members.elems();
    std::sort(e.byIdentity.begin(), e.byIdentity.end(), [&](std::uint32_t i, std::uint32_t j) {
      return m[i].node() < m[j].node();
    });
  }
  return e.byIdentity;
}

bool CoverTable::covers(Id last, Id y) {
  const std::uint64_t key = (std::uint64_t{last} << 32) | y;
  if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
  sorted(sets_[last]);
  sorted(sets_[y]);
  const bool v = coversEntries(sets_[last], sets_[y]);
  if (pairs_.size() >= maxPairs_) pairs_.clear();
  pairs_.emplace(key, v);
  return v;
}

void CoverTable::clear() {
  sets_.clear();
  byHash_.clear();
  pairs_.clear();
  formulas_ = 0;
  ++generation_;
}

std::unordered_map<Formula, std::size_t>& BranchIndex::map(Map m) {
  switch (m) {
    case Map::unexpanded:
      return unexpanded_;
    case Map::focus:
      return focus_;
    default:
      return literal_;
  }
}

void BranchIndex::record(Map m, const Formula& key, std::size_t pos) {
  auto [it, inserted] = map(m).try_emplace(key, pos);
  undo_.push_back({m, key, inserted ? kNone : it->second});
  it->second = pos;
}

void BranchIndex::truncate(std::size_t n) {
  if (n >= path_.size()) return;
  undoKinds(path_[n].kindUndoMark);
  const std::size_t mark = path_[n].undoMark;
  while (undo_.size() > mark) {
    Undo& u = undo_.back();
    auto& m = map(u.map);
    if (u.previous == kNone)
      m.erase(u.key);
    else
      m[u.key] = u.previous;
    undo_.pop_back();
  }
  while (!distinct_.empty() && distinct_.back().firstPos >= n) {
    for (std::uint64_t key : distinct_.back().posted) {
      auto& v = postings_.find(key)->second;
      v.pop_back();
      if (v.empty()) ++emptyPostings_;
    }
    distinctOf_.erase(distinct_.back().id);
    distinct_.pop_back();
  }
  // Emptied lists stay for reuse, as the walk mostly posts the same keys again; swept once they
  // outnumber the others.
  if (emptyPostings_ > kKeptEmpty && 2 * emptyPostings_ > postings_.size()) {
    std::erase_if(postings_, [](const auto& kv) { return kv.second.empty(); });
    emptyPostings_ = 0;
  }
  while (!blocks_.empty() && blocks_.back().firstDistinct >= distinct_.size()) blocks_.pop_back();
  path_.resize(n);
  while (!pointStarts_.empty() && pointStarts_.back() >= n) pointStarts_.pop_back();
  pointHashes_.resize(std::max<std::size_t>(pointStarts_.size(), 1));
}

void BranchIndex::refreshIds() {
  distinctOf_.clear();
  for (std::size_t i = 0; i < distinct_.size(); ++i) {
    distinct_[i].id = table_.intern(node(distinct_[i].firstPos));
    distinctOf_.emplace(distinct_[i].id, i);
  }
  generation_ = table_.generation();
}

void BranchIndex::push(const Branch& b) {
  if (table_.full()) {
    table_.clear();
    refreshIds();
    if (table_.full()) table_.grow();
  }
  if (generation_ != table_.generation()) refreshIds();
  const std::size_t i = path_.size();
  const TableauNode& n = b.last();
  const std::size_t mark = undo_.size();
  const std::size_t kindMark = kindUndo_.size();
  const bool opens = n.opensState() || i == 0;
  if (opens) {
    pointStarts_.push_back(i);
    if (i > 0) {
      // The point before is complete: its last node is known, and the nodes whose window of
      // points ends with it join their kinds.
      pointHashes_.push_back(pointHashes_.back() * kHashBase + path_.back().distinct + 1);
      const std::size_t completed = pointStarts_.size() - 2;
      if (completed >= window_) {
        const std::size_t p = completed - window_;
        for (std::size_t pos = pointStarts_[p]; pos < pointStarts_[p + 1]; ++pos) addToKinds(pos);
      }
    }
  }
  const std::size_t stateStart = opens ? i : path_.back().lastStateStart;
  const CoverTable::Id id = table_.intern(n);
  auto [it, fresh] = distinctOf_.try_emplace(id, distinct_.size());
  if (fresh && (blocks_.empty() || blocks_.back().startPos != stateStart))
    blocks_.push_back({distinct_.size(), stateStart});
  if (fresh) {
    const std::size_t block = blocks_.size() - 1;
    const bool inBlock = distinct_.size() > blocks_[block].firstDistinct;
    // A child whose parent is the latest set of the block adds to it only its new formulas,
    // which come last.
    const std::size_t known =
        inBlock && !opens && path_.back().distinct + 1 == distinct_.size()
            ? node(i - 1).formulas.size()
            : 0;
    const Signature& u = table_.unfolds(id);
    Signature unfolds = u;
    if (inBlock)
      for (std::size_t w = 0; w < unfolds.size(); ++w)
        unfolds[w] |= distinct_.back().blockUnfolds[w];
    distinct_.push_back({id, i, u, unfolds, block, {}});
    const auto d = static_cast<std::uint32_t>(distinct_.size() - 1);
    const std::span<const Formula> all(n.formulas.elems());
    forEachUnfoldedKey(all.subspan(known), [&](std::uint64_t key) {
      auto [p, inserted] = postings_.try_emplace(key);
      auto& v = p->second;
      if (!v.empty() && distinct_[v.back()].block == block) return;
      if (!inserted && v.empty()) --emptyPostings_;
      v.push_back(d);
      distinct_.back().posted.push_back(key);
    });
  }
  const std::uint64_t before = path_.empty() ? 0 : path_.back().formulas;
  path_.push_back({b, it->second, stateStart, pointStarts_.size() - 1, mark, kindMark,
                   before + n.formulas.size()});
  for (const Formula& f : n.unexpanded)
    if (isEventuality(f)) record(Map::unexpanded, f, i);
  if (i > 0)
    for (const Formula& f : node(i - 1).focus) record(Map::focus, f, i - 1);
  for (const Formula& f : n.formulas)
    if (isConstantOrLiteral(f)) record(Map::literal, f, i);
}

bool BranchIndex::fulfilledOnLoop(std::size_t start, const Formula& e) {
  // The body, with pairs of negations dropped: truth on a loop treats NOT (NOT k) as k.
  Formula body = e.is(Kind::F) ? e.operand() : e.is(Kind::U) ? e.right() : e.operand().operand();
  bool negated = e.is(Kind::NOT);
  while (body.is(Kind::NOT)) {
    Formula inner = body.operand();
    body = std::move(inner);
    negated = !negated;
  }
  if (isConstantOrLiteral(body)) {
    // Such a body holds exactly where it stands among the node formulas.
    auto it = literal_.find(negated ? NOT(body) : body);
    return it != literal_.end() && it->second >= start;
  }
  if (body.nextDepth() > window_) {
    window_ = body.nextDepth();
    rebuild();
  }
  return fulfillsOn(PathLoop(*this, start), e);
}

// Points in time and kinds of nodes.

std::size_t BranchIndex::lastOfPoint(std::size_t point) const {
  return point + 1 < pointStarts_.size() ? pointStarts_[point + 1] - 1 : path_.size() - 1;
}

// The loop from start to the last node: after its last point comes the point of start.
std::size_t BranchIndex::nextOnLoop(std::size_t start, std::size_t pos) const {
  const std::size_t point = path_[pos].point;
  return lastOfPoint(point + 1 < pointStarts_.size() ? point + 1 : path_[start].point);
}

std::uint64_t BranchIndex::windowKey(std::size_t pos) const {
  const std::size_t from = path_[pos].point + 1;
  const std::uint64_t window =
      pointHashes_[from + window_] - pointHashes_[from] * powers_[window_];
  return mixKey(path_[pos].distinct) ^ (window * 0xC2B2AE3D27D4EB4FULL);
}

bool BranchIndex::sameWindow(std::size_t a, std::size_t b) const {
  if (path_[a].distinct != path_[b].distinct) return false;
  for (std::size_t k = 1; k <= window_; ++k)
    if (path_[lastOfPoint(path_[a].point + k)].distinct !=
        path_[lastOfPoint(path_[b].point + k)].distinct)
      return false;
  return true;
}

void BranchIndex::unlinkKind(std::uint32_t k) {
  const NodeKind& n = kinds_[k];
  if (n.newer != kNoKind) kinds_[n.newer].older = n.older; else latestKind_ = n.older;
  if (n.older != kNoKind) kinds_[n.older].newer = n.newer;
}

void BranchIndex::linkKind(std::uint32_t k, std::uint32_t newer, std::uint32_t older) {
  kinds_[k].newer = newer;
  kinds_[k].older = older;
  if (newer != kNoKind) kinds_[newer].older = k; else latestKind_ = k;
  if (older != kNoKind) kinds_[older].newer = k;
}

// Nodes join in path order, so the latest member of each kind only ever moves to the front.
void BranchIndex::addToKinds(std::size_t pos) {
  const std::uint64_t key = windowKey(pos);
  auto [lo, hi] = kindsByKey_.equal_range(key);
  for (auto it = lo; it != hi; ++it) {
    const std::uint32_t k = it->second;
    if (!sameWindow(kinds_[k].lastPos, pos)) continue;
    kindUndo_.push_back({k, false, kinds_[k].lastPos, kinds_[k].newer, kinds_[k].older});
    unlinkKind(k);
    kinds_[k].lastPos = pos;
    linkKind(k, kNoKind, latestKind_);
    return;
  }
  const auto k = static_cast<std::uint32_t>(kinds_.size());
  kinds_.push_back({pos, key, kNoKind, kNoKind});
  kindsByKey_.emplace(key, k);
  kindUndo_.push_back({k, true, 0, kNoKind, kNoKind});
  linkKind(k, kNoKind, latestKind_);
}

void BranchIndex::undoKinds(std::size_t mark) {
  while (kindUndo_.size() > mark) {
    const KindUndo u = kindUndo_.back();
    kindUndo_.pop_back();
    unlinkKind(u.kind);
    if (u.created) {
      auto [lo, hi] = kindsByKey_.equal_range(kinds_[u.kind].key);
      for (auto it = lo; it != hi; ++it)
        if (it->second == u.kind) {
          kindsByKey_.erase(it);
          break;
        }
      kinds_.pop_back();
    } else {
      kinds_[u.kind].lastPos = u.lastPos;
      linkKind(u.kind, u.newer, u.older);
    }
  }
}

// Indexes the branch again from its root, as after a change of window_.
void BranchIndex::rebuild() {
  if (path_.empty()) return;
  const Branch b = path_.back().branch;
  while (powers_.size() <= window_) powers_.push_back(powers_.back() * kHashBase);
  truncate(0);
  reindex(b);
}

void BranchIndex::reindex(const Branch& b) {
  std::vector<Branch> prefixes;
  prefixes.reserve(b.size());
  for (Branch c = b; !c.empty(); c = c.parent()) prefixes.push_back(c);
  for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it) push(*it);
}

Acceptance BranchIndex::test() {
  const std::size_t last = path_.size() - 1;
  const TableauNode& l = node(last);
  if (isEmpty(l.formulas)) return {true, std::nullopt};
  const CoverTable::Id idL = distinct_[path_[last].distinct].id;
  const Signature& needs = table_.needs(idL);
  std::optional<std::size_t> start;
  // A covering set holds every needed formula in its unfolding: look only among the sets that
  // hold the rarest of them. Without needed formulas, skip the states that cannot cover.
  const std::vector<std::uint32_t>* rarest = nullptr;
  for (std::uint64_t key : table_.neededKeys(idL)) {
    // The last node's own formulas are always posted.
    const auto& posted = postings_.find(key)->second;
    if (!rarest || posted.size() < rarest->size()) rarest = &posted;
  }
  auto tryEntry = [&](const DistinctSet& d) {
    if (within(needs, d.unfolds) && table_.covers(idL, d.id)) start = d.firstPos;
    return start.has_value();
  };
  // A loop must pass a node that opens a state: the nodes of the last node's own state need no
  // covering test, since none of them can start an accepted loop.
  const std::size_t before = path_[last].lastStateStart;
  if (rarest) {
    for (std::uint32_t first : *rarest) {
      if (start || distinct_[first].firstPos >= before) break;
      // The posted set and the later sets of its block.
      const std::size_t block = distinct_[first].block;
      const std::size_t end =
          block + 1 < blocks_.size() ? blocks_[block + 1].firstDistinct : distinct_.size();
      for (std::size_t k = first; k < end && distinct_[k].firstPos < before; ++k)
        if (tryEntry(distinct_[k])) break;
    }
  } else {
    for (std::size_t b = 0; b < blocks_.size() && !start; ++b) {
      const std::size_t lo = blocks_[b].firstDistinct;
      const std::size_t hi =
          b + 1 < blocks_.size() ? blocks_[b + 1].firstDistinct : distinct_.size();
      if (lo == hi || !within(needs, distinct_[hi - 1].blockUnfolds)) continue;
      for (std::size_t k = lo; k < hi && distinct_[k].firstPos < before; ++k)
        if (tryEntry(distinct_[k])) break;
    }
  }
  if (!start) return {false, std::nullopt};
  const std::size_t p = *start;
  for (const Formula& e : node(p).pending) {
    if (auto f = focus_.find(e); f != focus_.end() && f->second >= p) continue;
    // An eventuality that stands in no unexpanded field of the loop is not owed.
    if (auto u = unexpanded_.find(e); u == unexpanded_.end() || u->second < p) continue;
    if (!fulfilledOnLoop(p, e)) return {false, p};
  }
  return {true, p};
}

void BranchIndex::moveTo(const Branch& b) {
  truncate(b.size() - 1);
  if (path_.size() + 1 == b.size() && (path_.empty() || path_.back().branch == b.parent())) {
    push(b);
  } else {
    truncate(0);
    reindex(b);
  }
}

Acceptance acceptance(const Branch& b) {
  CoverTable table;
  BranchIndex index(table);
  index.moveTo(b);
  return index.test();
}

bool isModelBranch(const Branch& b) { return acceptance(b).accepted; }

}  // namespace pltl
