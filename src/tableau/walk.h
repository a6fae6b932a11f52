#pragma once
// The two walks over the tableau of a set, depth first in the same order: the model search stops
// at accepted branches and drops inconsistent ones; the branch counter walks everything and counts
// accepted branches as open, inconsistent ones as closed. Both run under limits.

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "formula/settext.h"
#include "tableau/node.h"

namespace pltl {

// Deeper formulas stop a walk like the node bound: a branch that postpones an eventuality for
// ever can grow its until formulas by a level per state, and the recursive functions over
// formulas must not overflow the stack.
inline constexpr std::uint32_t kMaxFormulaDepth = 3000;

struct WalkLimits {
  std::uint64_t maxNodes = std::numeric_limits<std::uint64_t>::max();  // tableau nodes created
  std::uint32_t maxFormulaDepth = kMaxFormulaDepth;
  // Node formulas held by the branch being walked and the branches waiting, counted per node:
  // nodes can hold thousands of formulas, so the node bound alone does not bound memory.
  std::uint64_t maxLiveFormulas = std::numeric_limits<std::uint64_t>::max();
  const std::atomic<bool>* cancel = nullptr;          // may be set from another thread
  std::function<void(std::uint64_t nodes)> progress;  // on the walking thread
  std::uint64_t progressEvery = 4096;
};

enum class WalkEnd : std::uint8_t {
  done,       // the walk ran to its end
  bound,      // stopped by the node bound, the formula depth bound or the live formula bound
  cancelled,  // stopped by the cancel flag
};

// The model search over a tableau: delivers the accepted branches one at a time, in walk order.
class ModelSearch {
 public:
  ModelSearch(const Tableau& t, WalkLimits limits, std::uint64_t nodesSoFar);
  ~ModelSearch();
  ModelSearch(ModelSearch&&) noexcept;
  ModelSearch& operator=(ModelSearch&&) noexcept;

  // The next accepted branch; none when the walk has ended, for the reason end() gives.
  std::optional<Branch> next();
  WalkEnd end() const;
  std::uint64_t nodes() const;  // tableau nodes created so far

 private:
  struct Walk;
  std::unique_ptr<Walk> walk_;
};

ModelSearch findModels(const Tableau& t, WalkLimits limits = {});
// findModels on the open branches of the initial tableau of s.
ModelSearch candidateModels(const FormulaSet& s, WalkLimits limits = {});
ModelSearch modelsOf(const FormulaSet& s, WalkLimits limits = {});

struct BranchCount {
  std::uint64_t openCount = 0;
  std::uint64_t closedCount = 0;
  friend bool operator==(const BranchCount&, const BranchCount&) = default;
};

struct CountResult {
  BranchCount count;  // so far, when the walk did not run to its end
  WalkEnd end = WalkEnd::done;
  std::uint64_t nodes = 0;
};

CountResult countBranches(const Tableau& t, const WalkLimits& limits = {});
CountResult branchCount(const FormulaSet& s, const WalkLimits& limits = {});

}  // namespace pltl
