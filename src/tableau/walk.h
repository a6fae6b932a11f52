#pragma once
// The two walks over the tableau of a set, depth first in the same order: the model search stops
// at accepted branches and drops inconsistent ones; the branch counter walks everything and counts
// accepted branches as open, inconsistent ones as closed. Both run under the limits of their run,
// which count the nodes they create and say why a walk stopped early. A failed allocation stops a
// walk like a bound.

#include <cstdint>
#include <memory>
#include <optional>

#include "formula/run_limits.h"
#include "formula/settext.h"
#include "tableau/node.h"

namespace pltl {

// The model search over a tableau: delivers the accepted branches one at a time, in walk order.
class ModelSearch {
 public:
  // Without limits of the caller's, the search keeps unbounded ones of its own. The nodes it
  // starts from count as created by its run.
  ModelSearch(const Tableau& t, RunLimits* limits, std::uint64_t initialNodes);
  ~ModelSearch();
  ModelSearch(ModelSearch&&) noexcept;
  ModelSearch& operator=(ModelSearch&&) noexcept;

  // The next accepted branch; none when the walk has ended, or stopped for the reason end() gives.
  std::optional<Branch> next();
  StopReason end() const;
  std::uint64_t nodes() const;  // tableau nodes created so far, the initial ones included

 private:
  struct Walk;
  std::unique_ptr<Walk> walk_;
};

ModelSearch findModels(const Tableau& t, RunLimits* limits = nullptr);
// findModels on the open branches of the initial tableau of s.
ModelSearch candidateModels(const FormulaSet& s, RunLimits* limits = nullptr);
ModelSearch modelsOf(const FormulaSet& s, RunLimits* limits = nullptr);

struct BranchCount {
  std::uint64_t openCount = 0;
  std::uint64_t closedCount = 0;
  friend bool operator==(const BranchCount&, const BranchCount&) = default;
};

struct CountResult {
  BranchCount count;  // so far, when the walk did not run to its end
  StopReason end = StopReason::none;
  std::uint64_t nodes = 0;
};

CountResult countBranches(const Tableau& t, RunLimits* limits = nullptr);
CountResult branchCount(const FormulaSet& s, RunLimits* limits = nullptr);

}  // namespace pltl
