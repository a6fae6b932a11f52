#include "tableau/walk.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tableau/acceptance.h"
#include "tableau/step.h"

namespace pltl {
namespace {

// The branches still to walk, the acceptance index along the current branch, and the limits.
class Walker {
 public:
  Walker(const Tableau& t, WalkLimits limits, std::uint64_t nodesSoFar)
      : limits_(std::move(limits)), nodes_(nodesSoFar), index_(table_) {
    stack_.reserve(64);
    pushSiblings(t);
  }

  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  std::uint64_t nodes() const { return nodes_; }

  // The next branch to judge, indexed; none when the walk is over or stopped (see end_).
  std::optional<Branch> pop() {
    if (stopped()) return std::nullopt;
    if (stack_.empty()) return std::nullopt;
    Branch b = std::move(stack_.back());
    stack_.pop_back();
    waiting_ -= b.last().formulas.size();
    if (tooDeep(b.last())) {
      end_ = WalkEnd::bound;
      return std::nullopt;
    }
    index_.moveTo(b);
    if (index_.formulaCount() + waiting_ > limits_.maxLiveFormulas) {
      end_ = WalkEnd::bound;
      return std::nullopt;
    }
    return b;
  }

  Acceptance accept() { return index_.test(); }

  // The successors of b, or none when a limit stops the walk first.
  std::optional<Tableau> expand(const Branch& b) {
    if (nodes_ >= limits_.maxNodes) {
      end_ = WalkEnd::bound;
      return std::nullopt;
    }
    Tableau kids = expandBranch(b);
    const std::uint64_t before = nodes_;
    nodes_ += kids.size();
    if (limits_.progress && nodes_ / limits_.progressEvery != before / limits_.progressEvery)
      limits_.progress(nodes_);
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

  WalkEnd end() const { return end_; }

 private:
  bool stopped() {
    if (end_ != WalkEnd::done) return true;
    if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) {
      end_ = WalkEnd::cancelled;
      return true;
    }
    return false;
  }

  bool tooDeep(const TableauNode& n) const {
    for (const Formula& f : n.formulas)
      if (f.depth() > limits_.maxFormulaDepth) return true;
    for (const Formula& f : n.focus)
      if (f.depth() > limits_.maxFormulaDepth) return true;
    return false;
  }

  WalkLimits limits_;
  std::uint64_t nodes_;
  WalkEnd end_ = WalkEnd::done;
  std::vector<Branch> stack_;  // top at the back
  std::uint64_t waiting_ = 0;  // node formulas of the last nodes of stack_
  CoverTable table_;
  BranchIndex index_;
};

std::uint64_t lastNodes(const Tableau& t) {
  return static_cast<std::uint64_t>(
      std::count_if(t.begin(), t.end(), [](const Branch& b) { return !b.empty(); }));
}

}  // namespace

struct ModelSearch::Walk {
  Walk(const Tableau& t, WalkLimits limits, std::uint64_t nodesSoFar)
      : walker(t, std::move(limits), nodesSoFar) {}
  Walker walker;
};

ModelSearch::ModelSearch(const Tableau& t, WalkLimits limits, std::uint64_t nodesSoFar)
    : walk_(std::make_unique<Walk>(dropEmpty(t), std::move(limits), nodesSoFar)) {}
ModelSearch::~ModelSearch() = default;
ModelSearch::ModelSearch(ModelSearch&&) noexcept = default;
ModelSearch& ModelSearch::operator=(ModelSearch&&) noexcept = default;

std::optional<Branch> ModelSearch::next() {
  Walker& w = walk_->walker;
  while (auto b = w.pop()) {
    if (w.accept().accepted) return b;
    auto kids = w.expand(*b);
    if (!kids) return std::nullopt;
    w.pushSiblings(openBranches(*kids));
  }
  return std::nullopt;
}

WalkEnd ModelSearch::end() const { return walk_->walker.end(); }
std::uint64_t ModelSearch::nodes() const { return walk_->walker.nodes(); }

ModelSearch findModels(const Tableau& t, WalkLimits limits) {
  return ModelSearch(t, std::move(limits), lastNodes(t));
}

ModelSearch candidateModels(const FormulaSet& s, WalkLimits limits) {
  return ModelSearch(openBranches(initialTableau(s)), std::move(limits), 1);
}

ModelSearch modelsOf(const FormulaSet& s, WalkLimits limits) {
  return candidateModels(s, std::move(limits));
}

namespace {

CountResult count(const Tableau& t, const WalkLimits& limits, std::uint64_t nodesSoFar) {
  Walker w(dropEmpty(t), limits, nodesSoFar);
  BranchCount c;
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
  return {c, w.end(), w.nodes()};
}

}  // namespace

CountResult countBranches(const Tableau& t, const WalkLimits& limits) {
  return count(t, limits, lastNodes(t));
}

CountResult branchCount(const FormulaSet& s, const WalkLimits& limits) {
  return count(initialTableau(s), limits, 1);
}

}  // namespace pltl
