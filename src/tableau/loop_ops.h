#pragma once
// Set operations that prepare the two sides of a loop test: the last node's formulas against the
// formulas of an earlier node.

#include "formula/formula.h"
#include "formula/settext.h"

namespace pltl {

// s, then the kernels of its G-type formulas, then their next-step forms (one level only).
FormulaSet alwUnfold(const FormulaSet& s);

// Only for G a and NOT (F a).
Formula withX(const Formula& f);
Formula withoutG(const Formula& f);

// x with every next-until formula that has a partner in y (same goal, left side with no disjunct
// the former lacks) replaced by all its partners.
FormulaSet mergeUntils(const FormulaSet& x, const FormulaSet& y);

// Only for two next-until formulas: every disjunct of the second's left side is one of the first's.
bool supOR(const Formula& h, const Formula& m);

// The disjuncts of f read as a disjunction; FALSE has none.
FormulaSet disjuncts(const Formula& f);

// xs without each F g and U a b whose goal is itself in xs.
FormulaSet removeFulfilled(const FormulaSet& xs);

}  // namespace pltl
