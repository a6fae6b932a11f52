#include "tableau/node.h"

#include <algorithm>

#include "tableau/classify.h"
#include "tableau/collectors.h"

namespace pltl {

namespace {

std::uint64_t mix(std::uint64_t x) noexcept {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Below this many pairs, comparing every pair costs less than indexing one side.
constexpr std::size_t kScanUpTo = 256;

// The most formulas one child of a rule adds.
constexpr std::size_t kMostAdded = 3;

}  // namespace

FormulaSeen::FormulaSeen(std::span<const Formula> xs) {
  if (xs.size() > kFew) {
    // Sized for all of xs at once rather than grown step by step.
    std::size_t cap = 4 * kFew;
    while (cap < 4 * xs.size()) cap *= 2;
    table_.assign(cap, nullptr);
    mask_ = cap - 1;
  }
  for (const Formula& x : xs) insert(x);
}

void FormulaSeen::place(const detail::Node* n) noexcept {
  std::size_t i = n->hash & mask_;
  while (table_[i] != nullptr) i = (i + 1) & mask_;
  table_[i] = n;
}

bool FormulaSeen::insert(const Formula& f) {
  if (contains(f)) return false;
  if (table_.empty() && n_ < kFew) {
    few_[n_++] = f.node();
    return true;
  }
  ++n_;
  if (table_.empty() || 2 * n_ > table_.size()) {
    std::vector<const detail::Node*> old;
    old.swap(table_);
    std::size_t cap = 4 * kFew;
    while (cap < 4 * n_) cap *= 2;
    table_.assign(cap, nullptr);
    mask_ = cap - 1;
    if (old.empty()) {
      for (std::size_t i = 0; i < kFew; ++i) place(few_[i]);
    } else {
      for (const detail::Node* x : old)
        if (x) place(x);
    }
  }
  place(f.node());
  return true;
}

FormulaList distinctFormulas(std::span<const Formula> xs) {
  FormulaList out;
  out.reserve(xs.size());
  FormulaSeen seen;
  for (const Formula& x : xs)
    if (seen.insert(x)) out.push_back(x);
  return out;
}

std::uint64_t formulaSetHash(std::span<const Formula> distinct) {
  std::uint64_t h = 0;
  for (const Formula& x : distinct) h += mix(x.id());
  return h;
}

namespace {

// makeNode, told whether the two sets are known to be disjoint (their union is then their
// concatenation) and, for a child, the node it grows from: its formulas are the parent's followed
// by those the rule added, so only these enter the hash.
TableauNode assembleNode(FormulaSet expanded, FormulaSet unexpanded, FormulaList pending,
                         FormulaList focus, bool disjoint, const TableauNode* parent = nullptr) {
  TableauNode n;
  if (isEmpty(expanded)) {
    n.formulas = unexpanded;
  } else if (isEmpty(unexpanded)) {
    n.formulas = expanded;
  } else if (disjoint) {
    FormulaList all;
    all.reserve(expanded.size() + unexpanded.size());
    all.insert(all.end(), expanded.begin(), expanded.end());
    all.insert(all.end(), unexpanded.begin(), unexpanded.end());
    n.formulas = FormulaSet::fromDistinct(std::move(all));
  } else {
    const FormulaList& e = expanded.elems();
    FormulaList all;
    all.reserve(e.size() + unexpanded.size());
    all = e;
    if (e.size() * unexpanded.size() <= kScanUpTo) {
      for (const Formula& x : unexpanded)
        if (!isIn(e, x)) all.push_back(x);
    } else {
      FormulaSeen seen(e);
      for (const Formula& x : unexpanded)
        if (seen.insert(x)) all.push_back(x);
    }
    n.formulas = FormulaSet::fromDistinct(std::move(all));
  }
  const std::span<const Formula> all(n.formulas.elems());
  n.formulasHash = parent ? parent->formulasHash + formulaSetHash(all.subspan(parent->formulas.size()))
                          : formulaSetHash(all);
  n.expanded = std::move(expanded);
  n.unexpanded = std::move(unexpanded);
  n.pending = std::move(pending);
  n.focus = std::move(focus);
  return n;
}

}  // namespace

TableauNode makeNode(FormulaSet expanded, FormulaSet unexpanded, FormulaList pending,
                     FormulaList focus) {
  return assembleNode(std::move(expanded), std::move(unexpanded), std::move(pending),
                      std::move(focus), false);
}

bool operator==(const TableauNode& a, const TableauNode& b) {
  if (&a == &b) return true;
  // Equal field sets make equal unions, hence equal hashes: a cheap way to tell most nodes apart.
  if (a.formulasHash != b.formulasHash) return false;
  return a.expanded == b.expanded && a.unexpanded == b.unexpanded && a.pending == b.pending &&
         a.focus == b.focus;
}

const FormulaSet& nodeExpanded(const TableauNode& n) { return n.expanded; }
const FormulaSet& nodeUnexpanded(const TableauNode& n) { return n.unexpanded; }
const FormulaList& nodePending(const TableauNode& n) { return n.pending; }
const FormulaList& nodeFocus(const TableauNode& n) { return n.focus; }
const FormulaSet& nodeFormulas(const TableauNode& n) { return n.formulas; }

// Unlinks the chain of cells this one alone holds, one at a time: the default destructor would
// recurse once per node.
Branch::Cell::~Cell() {
  std::shared_ptr<const Cell> p = std::move(parent);
  while (p && p.use_count() == 1) {
    // Cells are made non-const (make_shared<Cell>), and nobody else holds this one.
    std::shared_ptr<const Cell> next = std::move(const_cast<Cell&>(*p).parent);
    p = std::move(next);
  }
}

Branch::Branch(TableauNode root)
    : cell_(std::make_shared<Cell>(std::make_shared<const TableauNode>(std::move(root)), nullptr,
                                   1)) {}

Branch Branch::grow(TableauNode next) const {
  return grow(std::make_shared<const TableauNode>(std::move(next)));
}

Branch Branch::grow(std::shared_ptr<const TableauNode> next) const {
  return Branch(std::make_shared<Cell>(std::move(next), cell_, size() + 1));
}

Branch Branch::parent() const { return cell_ ? Branch(cell_->parent) : Branch(); }

std::vector<const TableauNode*> Branch::nodes() const {
  std::vector<const TableauNode*> out(size());
  std::size_t i = out.size();
  for (const Cell* c = cell_.get(); c; c = c->parent.get()) out[--i] = c->node.get();
  return out;
}

bool operator==(const Branch& a, const Branch& b) {
  if (a.size() != b.size()) return false;
  const Branch::Cell* x = a.cell_.get();
  const Branch::Cell* y = b.cell_.get();
  for (; x != y; x = x->parent.get(), y = y->parent.get())
    if (x->node != y->node && !(*x->node == *y->node)) return false;
  return true;
}

bool consStep(const Formula& x, std::span<const Formula> rest, bool acc) {
  if (x.is(Kind::FALSE) || (x.is(Kind::NOT) && x.operand().is(Kind::TRUE))) return false;
  for (const Formula& y : rest)
    if (x == neg(y) || y == neg(x)) return false;
  return acc;
}

// x and neg y clash exactly when one of the two is NOT of the other, so it suffices to look up
// the operand of every NOT among the formulas.
bool consistent(const FormulaList& xs) {
  std::size_t negations = 0;
  for (const Formula& x : xs) {
    if (x.is(Kind::FALSE)) return false;
    if (x.is(Kind::NOT)) {
      if (x.operand().is(Kind::TRUE)) return false;
      ++negations;
    }
  }
  if (negations * xs.size() <= kScanUpTo) {
    for (const Formula& x : xs)
      if (x.is(Kind::NOT) && isIn(xs, x.operand())) return false;
    return true;
  }
  FormulaSeen all(xs);
  for (const Formula& x : xs)
    if (x.is(Kind::NOT) && all.contains(x.operand())) return false;
  return true;
}

bool lastNodeConsistent(const Branch& b) {
  const TableauNode& n = b.last();
  if (n.consistency >= 0) return n.consistency != 0;
  return consistent(n.formulas.elems());
}

namespace {

// consistent(all), where all is a consistent set plus the formulas `added`: only pairs with an
// added formula can clash, so one scan of all settles it.
bool consistentWithAdded(const FormulaList& all, std::span<const Formula* const> added) {
  for (const Formula* y : added)
    if (y->is(Kind::FALSE) || (y->is(Kind::NOT) && y->operand().is(Kind::TRUE))) return false;
  for (const Formula& x : all) {
    for (const Formula* y : added) {
      if (y->is(Kind::NOT) && y->operand() == x) return false;
      if (x.is(Kind::NOT) && x.operand() == *y) return false;
    }
  }
  return true;
}

}  // namespace

Tableau dropEmpty(const Tableau& t) {
  Tableau out;
  out.reserve(t.size());
  for (const Branch& b : t)
    if (!b.empty()) out.push_back(b);
  return out;
}

Tableau keepConsistent(const Tableau& t) {
  Tableau out;
  out.reserve(t.size());
  for (const Branch& b : t)
    if (lastNodeConsistent(b)) out.push_back(b);
  return out;
}

Tableau openBranches(const Tableau& t) {
  Tableau out;
  out.reserve(t.size());
  for (const Branch& b : t)
    if (!b.empty() && lastNodeConsistent(b)) out.push_back(b);
  return out;
}

Tableau initialTableau(const FormulaSet& s, RunLimits* limits) {
  if (limits) limits->enter(RunPhase::building);
  FormulaList ev = eventualitiesOf(s.elems(), limits);
  FormulaSeen inS(s.elems());
  auto e0 = std::find_if(ev.begin(), ev.end(), [&](const Formula& e) { return inS.contains(e); });
  FormulaList focus;
  if (e0 != ev.end()) {
    focus.push_back(*e0);
    ev.erase(e0);
  }
  return {Branch(makeNode({}, s, std::move(ev), std::move(focus)))};
}

Tableau growBranch(const Formula& f, const Branch& br, const std::vector<ExpansionAlt>& alts) {
  const TableauNode& parent = br.last();
  const FormulaList& a = parent.expanded.elems();
  // Every child gets the same expanded set: one shared sequence, the parent's when f is in it.
  FormulaSet childExpanded = parent.expanded;
  if (!isIn(a, f)) {
    FormulaList expanded;
    expanded.reserve(a.size() + 1);
    expanded = a;
    expanded.push_back(f);
    childExpanded = FormulaSet::fromDistinct(std::move(expanded));
  }
  FormulaList kept;
  kept.reserve(parent.unexpanded.size() + kMostAdded);
  for (const Formula& x : parent.unexpanded)
    if (!(x == f)) kept.push_back(x);
  // The union holds no repeats, so equal sizes mean the parent's two sets are disjoint; then so
  // are a child's unless a rule brings back f itself.
  const bool parentDisjoint =
      parent.formulas.size() == parent.expanded.size() + parent.unexpanded.size();

  Tableau out;
  out.reserve(alts.size());
  for (std::size_t i = 0; i < alts.size(); ++i) {
    const ExpansionAlt& alt = alts[i];
    const bool lastAlt = i + 1 == alts.size();
    FormulaList unexpanded;
    if (lastAlt) {
      unexpanded = std::move(kept);
    } else {
      unexpanded.reserve(kept.size() + kMostAdded);
      unexpanded = kept;
    }
    bool disjoint = parentDisjoint;
    // The child's formulas are the parent's plus f and these: enough to carry consistency over.
    constexpr std::size_t kMostTracked = 8;
    std::array<const Formula*, kMostTracked> added{&f};
    std::size_t nAdded = 1;
    // A rule adds at most three formulas, so scanning the node beats building an index.
    for (const Formula& x : alt.newFormulas)
      if (!isIn(a, x) && !isIn(unexpanded, x)) {
        if (x == f) disjoint = false;
        if (nAdded < kMostTracked) added[nAdded] = &x;
        ++nAdded;
        unexpanded.push_back(x);
      }
    TableauNode child =
        assembleNode(childExpanded, FormulaSet::fromDistinct(std::move(unexpanded)), alt.pending,
                     alt.focus, disjoint, &parent);
    // Consistency only ever goes from true to false as formulas are added.
    if (parent.consistency == 0)
      child.consistency = 0;
    else if (parent.consistency == 1 && nAdded <= kMostTracked)
      child.consistency = consistentWithAdded(
          child.formulas.elems(), std::span<const Formula* const>(added.data(), nAdded));
    else
      child.consistency = consistent(child.formulas.elems()) ? 1 : 0;
    out.push_back(br.grow(std::move(child)));
  }
  return out;
}

}  // namespace pltl
