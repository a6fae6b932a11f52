#pragma once
// The acceptance test: does a branch describe a model? It does when its last node holds no
// formula, or when it ends in a loop that passes a new state and fulfils every eventuality the
// loop owes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "formula/settext.h"
#include "tableau/node.h"

namespace pltl {

// Whether y covers the last node's formulas: after merging the next-until formulas of `last` with
// those of y and dropping its fulfilled eventualities, every formula of `last` is among y's
// formulas or their one-step unfolding.
bool loopStart(const FormulaSet& last, const FormulaSet& y);

struct Acceptance {
  bool accepted = false;
  // Position (from 0 at the root) of the first node that covers the last node, if it lies before
  // the last node's state: a loop starting in that state passes no node that opens a state.
  std::optional<std::size_t> loopStart;
};

bool isModelBranch(const Branch& b);
Acceptance acceptance(const Branch& b);

// Distinct formula sets with small integer ids, and the covering test memoised on pairs of ids.
// Both tables are bounded: past their capacity they are emptied, and generation() changes so that
// holders of ids can take new ones.
class CoverTable {
 public:
  using Id = std::uint32_t;
  using Signature = std::array<std::uint64_t, 4>;

  explicit CoverTable(std::size_t maxFormulas = std::size_t{1} << 21,
                      std::size_t maxPairs = std::size_t{1} << 20)
      : maxFormulas_(maxFormulas), maxPairs_(maxPairs) {}
  ~CoverTable();
  CoverTable(const CoverTable&) = delete;
  CoverTable& operator=(const CoverTable&) = delete;

  Id intern(const TableauNode& n);
  // loopStart of the two sets, memoised.
  bool covers(Id last, Id y);
  // Formulas that every covering set must hold in its unfolding, and the formulas of a set's
  // unfolding, as bit signatures: when a set's needs are not within another's unfolding, the
  // other cannot cover it.
  const Signature& needs(Id s) const { return sets_[s].needs; }
  // The keys behind needs(s), one per needed formula.
  const std::vector<std::uint64_t>& neededKeys(Id s) const { return sets_[s].neededKeys; }
  const Signature& unfolds(Id s) const { return sets_[s].unfolds; }
  // The formulas of a set, in node order.
  const FormulaList& members(Id s) const { return sets_[s].members.elems(); }
  bool full() const { return formulas_ >= maxFormulas_; }
  void clear();
  // When the sets in use alone fill the table, it must grow rather than be emptied for ever.
  void grow() { maxFormulas_ = 4 * formulas_ + 1; }
  std::uint64_t generation() const { return generation_; }

 private:
  // A set as a covering test sees it. The vectors keep their formulas alive: an id must never
  // come to stand for another set.
  struct Entry {
    FormulaSet members;  // in node order: the formulas that arrived last come last
    std::vector<std::uint32_t> byIdentity;  // positions in members by identity; made when needed
    FormulaList gKernels;                   // a of each G a
    FormulaList nfKernels;                  // a of each NOT (F a): the kernel is NOT a
    FormulaList nextUntils;
    std::vector<std::uint64_t> neededKeys;
    Signature needs{}, unfolds{};
  };
  static bool coversEntries(const Entry& last, const Entry& y);
  static const std::vector<std::uint32_t>& sorted(Entry& e);

  std::size_t maxFormulas_, maxPairs_;
  std::size_t formulas_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<Entry> sets_;
  std::unordered_multimap<std::uint64_t, Id> byHash_;
  std::unordered_map<std::uint64_t, bool> pairs_;
};

// The acceptance test for the nodes of one branch, kept up to date while a depth-first walk moves
// along: truncate to the parent of the next branch, then push its last node. Each step costs time
// in the size of the node, not the length of the branch: a long loop is judged on one node of each
// kind it holds (see LoopShape), and the kinds are kept up to date as the branch grows.
class BranchIndex {
 public:
  explicit BranchIndex(CoverTable& table) : table_(table) {}

  std::size_t size() const { return path_.size(); }
  // Indexes b: cheap when b's parent is a prefix of the indexed branch, as it always is for the
  // next branch of a depth-first walk; otherwise the index is rebuilt.
  void moveTo(const Branch& b);
  // Keeps the first n nodes.
  void truncate(std::size_t n);
  // b must be the indexed branch grown by one node.
  void push(const Branch& b);
  // The acceptance test of the indexed branch (at least one node).
  Acceptance test();
  // The node formulas of the indexed branch, counted per node: what its nodes hold in memory.
  std::uint64_t formulaCount() const { return path_.empty() ? 0 : path_.back().formulas; }

 private:
  struct Position {
    Branch branch;         // keeps the node alive
    std::size_t distinct;  // its formula set, as an index into distinct_
    std::size_t lastStateStart;
    std::size_t point;  // the point in time (state) it belongs to, counted from the root's
    std::size_t undoMark;
    std::size_t kindUndoMark;
    std::uint64_t formulas;  // node formulas from the root to here
  };
  struct DistinctSet {
    CoverTable::Id id;
    std::size_t firstPos;
    CoverTable::Signature unfolds;
    CoverTable::Signature blockUnfolds;  // of this entry and those before it in its block
    std::size_t block;
    std::vector<std::uint64_t> posted;  // the keys it is the first of its block to hold
  };
  // The distinct sets that first occur in one state of the path. Sets only grow within a state,
  // so the union of their unfoldings lets the search for a covering set skip whole states. Only
  // states that bring new sets have one.
  struct Block {
    std::size_t firstDistinct;
    std::size_t startPos;
  };
  // The nodes of the path that no judgement on a loop of it can tell apart: the same formula set,
  // and the same formula sets at the last nodes of the `window_` points in time after theirs.
  // A node joins its kind once those points are complete; lastPos is its latest member, and the
  // kinds are listed by it, latest first, so the kinds of a loop are a prefix of the list.
  struct NodeKind {
    std::size_t lastPos;
    std::uint64_t key;
    std::uint32_t newer, older;  // the list's links
  };
  struct KindUndo {
    std::uint32_t kind;
    bool created;
    std::size_t lastPos;  // as it was before
    std::uint32_t newer, older;
  };
  static constexpr std::uint32_t kNoKind = static_cast<std::uint32_t>(-1);
  enum class Map : std::uint8_t { unexpanded, focus, literal };
  struct Undo {
    Map map;
    Formula key;
    std::size_t previous;  // kNone when the key was absent
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const TableauNode& node(std::size_t i) const { return path_[i].branch.last(); }
  void record(Map m, const Formula& key, std::size_t pos);
  std::unordered_map<Formula, std::size_t>& map(Map m);
  void refreshIds();
  bool fulfilledOnLoop(std::size_t start, const Formula& e);
  void rebuild();
  void reindex(const Branch& b);

  // Points in time and the kinds of nodes.
  std::size_t lastOfPoint(std::size_t point) const;
  std::size_t nextOnLoop(std::size_t start, std::size_t pos) const;
  std::uint64_t windowKey(std::size_t pos) const;
  bool sameWindow(std::size_t a, std::size_t b) const;
  void addToKinds(std::size_t pos);
  void undoKinds(std::size_t mark);
  void unlinkKind(std::uint32_t k);
  void linkKind(std::uint32_t k, std::uint32_t newer, std::uint32_t older);
  friend class PathLoop;

  CoverTable& table_;
  std::uint64_t generation_ = 0;
  std::vector<Position> path_;
  std::vector<DistinctSet> distinct_;  // in order of first occurrence on the path
  std::vector<Block> blocks_;
  // For the key of each formula, the first distinct set of each block whose unfolding holds it
  // (indices into distinct_, ascending). The sets of a block grow one from the next, so those
  // after it in its block hold the key too; a set posts only what its block did not hold yet.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> postings_;
  std::size_t emptyPostings_ = 0;  // lists of postings_ left empty
  static constexpr std::size_t kKeptEmpty = 4096;
  std::unordered_map<CoverTable::Id, std::size_t> distinctOf_;
  // Last position of each eventuality in an unexpanded field, of each formula in a focus field
  // (positions before the last only), of each constant or literal among the node formulas.
  std::unordered_map<Formula, std::size_t> unexpanded_, focus_, literal_;
  std::vector<Undo> undo_;

  std::vector<std::size_t> pointStarts_;  // the first position of each point of the path
  // pointHashes_[q]: a hash of the distinct sets at the last nodes of points 0 .. q-1, complete
  // points only.
  std::vector<std::uint64_t> pointHashes_{0};
  std::vector<std::uint64_t> powers_{1};  // of the hash's base
  std::size_t window_ = 0;                // the most X any judgement so far has looked through
  std::vector<NodeKind> kinds_;
  std::unordered_multimap<std::uint64_t, std::uint32_t> kindsByKey_;
  std::uint32_t latestKind_ = kNoKind;
  std::vector<KindUndo> kindUndo_;
};

}  // namespace pltl
