#pragma once
// The tableau rules: the children of the rule for one formula, with their focus and pending
// eventualities.

#include <vector>

#include "formula/formula.h"
#include "formula/settext.h"
#include "tableau/node.h"

namespace pltl {

// The children of the rule for f (never an elementary formula in the step), in order. The context
// of f is unexpanded without f.
std::vector<ExpansionAlt> expand(const FormulaList& pending, const FormulaList& focus,
                                 const Formula& f, const FormulaSet& unexpanded);

// A child adding newFormulas that picks as focus the first eventuality of context followed by
// newFormulas, and drops it from pending.
ExpansionAlt focusAlt(const FormulaList& newFormulas, const FormulaSet& context,
                      const FormulaList& pending);

// FALSE for the empty set, else OR (neg x1) (OR (neg x2) ...), nested to the right.
Formula negDisj(const FormulaSet& s);

// The context formula k of the focused rows: negDisj of the context's formulas that are neither
// always-formulas nor kernels of its always-formulas.
Formula contextFormula(const FormulaSet& context);

}  // namespace pltl
