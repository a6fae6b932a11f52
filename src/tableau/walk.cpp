#include "tableau/walk.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "tableau/acceptance.h"
#include "tableau/step.h"

namespace pltl {
namespace {

// What a node of a branch and a formula of a node hold in memory, the acceptance index's share
// included, as measured on long walks.
constexpr std::uint64_t kBytesPerNode = 448;
constexpr std::uint64_t kBytesPerFormula = 32;

// The branches still to walk, the acceptance index along the current branch, and the limits.
class Walker {
 public:
  Walker(const Tableau& t, RunLimits& limits) : limits_(limits), index_(table_) {
    limits_.enter(RunPhase::walking);
    stack_.reserve(64);
    pushSiblings(t);
  }

  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  // The next branch to judge, indexed; none when the walk is over or stopped.
  std::optional<Branch> pop() {
    if (limits_.stopped() || stack_.empty()) return std::nullopt;
    Branch b = std::move(stack_.back());
    stack_.pop_back();
    waiting_ -= b.last().formulas.size();
    if (tooDeep(b)) {
      limits_.stop(StopReason::depthBound);
      return std::nullopt;
    }
    index_.moveTo(b);
    const std::uint64_t nodes = index_.size() + stack_.size();
    const std::uint64_t formulas = index_.formulaCount() + waiting_;
    if (kBytesPerNode * nodes + kBytesPerFormula * formulas > limits_.maxMemory) {
      limits_.stop(StopReason::memoryBound);
      return std::nullopt;
    }
    return b;
  }

  Acceptance accept() { return index_.test(); }

  // The successors of b, or none when the limits stop the walk first: the nodes counted never
  // pass the node bound.
  std::optional<Tableau> expand(const Branch& b) {
    Tableau kids = expandBranch(b, &limits_);
    if (limits_.stopped() || !limits_.addNodes(kids.size())) return std::nullopt;
    return kids;
  }

  // Equal branches in one list are siblings: only the first of them is walked.
  void pushSiblings(const Tableau& t) {
    const std::size_t base = stack_.size();
    for (const Branch& k : t) {
      bool seen = false;
      for (std::size_t i = base; i < stack_.size() && !seen; ++i) seen = stack_[i] == k;
      if (!seen) {
        stack_.push_back(k);
        waiting_ += k.last().formulas.size();
      }
    }
    std::reverse(stack_.begin() + static_cast<std::ptrdiff_t>(base), stack_.end());
  }

 private:
  // Only the formulas a node adds to its parent's can be deeper than those: they come last.
  bool tooDeep(const Branch& b) const {
    const TableauNode& n = b.last();
    const std::span<const Formula> all(n.formulas.elems());
    const std::size_t known = b.size() > 1 && !n.opensState() ? b.parent().last().formulas.size() : 0;
    for (const Formula& f : all.subspan(known))
      if (f.depth() > limits_.maxFormulaDepth) return true;
    for (const Formula& f : n.focus)
      if (f.depth() > limits_.maxFormulaDepth) return true;
    return false;
  }

  RunLimits& limits_;
  std::vector<Branch> stack_;  // top at the back
  std::uint64_t waiting_ = 0;  // node formulas of the last nodes of stack_
  CoverTable table_;
  BranchIndex index_;
};

std::uint64_t lastNodes(const Tableau& t) {
  return static_cast<std::uint64_t>(
      std::count_if(t.begin(), t.end(), [](const Branch& b) { return !b.empty(); }));
}

// The limits a walk runs under: the caller's, or unbounded ones of its own. The nodes a walk
// starts from count as created by its run.
struct Limited {
  Limited(RunLimits* given, std::uint64_t initialNodes) : limits(given ? *given : own) {
    if (!limits.stopped()) limits.addNodes(initialNodes);
  }
  Limited(const Limited&) = delete;
  Limited& operator=(const Limited&) = delete;
  RunLimits own;
  RunLimits& limits;
};

}  // namespace

struct ModelSearch::Walk : Limited {
  Walk(const Tableau& t, RunLimits* given, std::uint64_t initialNodes)
      : Limited(given, initialNodes), walker(t, limits) {}
  Walker walker;
};

ModelSearch::ModelSearch(const Tableau& t, RunLimits* limits, std::uint64_t initialNodes)
    : walk_(std::make_unique<Walk>(dropEmpty(t), limits, initialNodes)) {}
ModelSearch::~ModelSearch() = default;
ModelSearch::ModelSearch(ModelSearch&&) noexcept = default;
ModelSearch& ModelSearch::operator=(ModelSearch&&) noexcept = default;

std::optional<Branch> ModelSearch::next() {
  Walker& w = walk_->walker;
  try {
    while (auto b = w.pop()) {
      if (w.accept().accepted) return b;
      auto kids = w.expand(*b);
      if (!kids) return std::nullopt;
      w.pushSiblings(openBranches(*kids));
    }
  } catch (const std::bad_alloc&) {
    walk_->limits.stop(StopReason::outOfMemory);
  }
  return std::nullopt;
}

StopReason ModelSearch::end() const { return walk_->limits.reason(); }
std::uint64_t ModelSearch::nodes() const { return walk_->limits.nodes(); }

ModelSearch findModels(const Tableau& t, RunLimits* limits) {
  return ModelSearch(t, limits, lastNodes(t));
}

ModelSearch candidateModels(const FormulaSet& s, RunLimits* limits) {
  // The root counts as created even when openBranches drops it.
  return ModelSearch(openBranches(initialTableau(s, limits)), limits, 1);
}

ModelSearch modelsOf(const FormulaSet& s, RunLimits* limits) { return candidateModels(s, limits); }

namespace {

CountResult count(const Tableau& t, RunLimits* given, std::uint64_t initialNodes) {
  Limited run(given, initialNodes);
  Walker w(dropEmpty(t), run.limits);
  BranchCount c;
  try {
    while (auto b = w.pop()) {
      if (w.accept().accepted) {
        ++c.openCount;
      } else if (!lastNodeConsistent(*b)) {
        ++c.closedCount;
      } else {
        auto kids = w.expand(*b);
        if (!kids) break;
        w.pushSiblings(*kids);
      }
    }
  } catch (const std::bad_alloc&) {
    run.limits.stop(StopReason::outOfMemory);
  }
  return {c, run.limits.reason(), run.limits.nodes()};
}

}  // namespace

CountResult countBranches(const Tableau& t, RunLimits* limits) {
  return count(t, limits, lastNodes(t));
}

CountResult branchCount(const FormulaSet& s, RunLimits* limits) {
  return count(initialTableau(s, limits), limits, 1);
}

}  // namespace pltl
