#pragma once
// One step of the tableau on one branch.

#include "tableau/node.h"

namespace pltl {

// The successors of br (at least one node): one per child of the rule for the chosen formula when
// the last node still holds a non-elementary formula, else the one branch that opens the next
// state. Depends on the last node alone; tests no consistency.
Tableau expandBranch(const Branch& br);

}  // namespace pltl
