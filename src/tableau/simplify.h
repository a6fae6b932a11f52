#pragma once
// One pass of rewriting of a next-state formula before it opens the next state.

#include <span>

#include "formula/formula.h"

namespace pltl {

// NOT (NOT b) gives b; G (G b) gives G b and F (F b) gives F b (one operator dropped, the kept
// operand as stored); U FALSE b and U b b give b; beneath NOT nothing else changes; every other
// alternative is rebuilt from its simplified operands.
Formula simplify(const Formula& f);

// simplify of each formula, in order, sharing the work on common subformulas.
FormulaList simplifyAll(std::span<const Formula> xs);

}  // namespace pltl
