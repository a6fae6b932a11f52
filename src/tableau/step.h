#pragma once
// One step of the tableau on one branch.

#include "formula/run_limits.h"
#include "tableau/node.h"

namespace pltl {

// The successors of br (at least one node): one per child of the rule for the chosen formula when
// the last node still holds a non-elementary formula, else the one branch that opens the next
// state. Depends on the last node alone; tests no consistency. Stops early, with successors of
// no use, when the limits stop the run.
Tableau expandBranch(const Branch& br, RunLimits* limits = nullptr);

}  // namespace pltl
