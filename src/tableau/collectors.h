#pragma once
// The always-type subformulas and the eventualities a formula can give rise to. Sequences keep
// their repeats; only eventualitiesOf removes them.

#include <span>

#include "formula/formula.h"
#include "formula/run_limits.h"
#include "formula/settext.h"

namespace pltl {

// G f, NOT (F f) and NOT (U a b) met in f, in collection order, repeats kept.
FormulaList alwSubformulas(const Formula& f);

// F f, U a b and NOT (G f) met in f, in collection order, repeats kept.
FormulaList evSubformulas(const Formula& f);

// evSubformulas of each formula of xs, concatenated in the order of xs.
FormulaList allEvents(std::span<const Formula> xs);
inline FormulaList allEvents(const FormulaSet& s) { return allEvents(s.elems()); }

// allEvents without repeats, first occurrences in order; in time linear in the distinct
// subformulas of xs. Stops early, with part of the list, when the limits stop the run.
FormulaList eventualitiesOf(std::span<const Formula> xs, RunLimits* limits = nullptr);
inline FormulaList eventualitiesOf(const FormulaSet& s) { return eventualitiesOf(s.elems()); }

}  // namespace pltl
