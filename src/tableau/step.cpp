#include "tableau/step.h"

#include <algorithm>

#include "tableau/classify.h"
#include "tableau/collectors.h"
#include "tableau/rules.h"
#include "tableau/simplify.h"

namespace pltl {

namespace {

// The node opening the next state from the next-step formulas of a completed one.
TableauNode nextState(const TableauNode& last, RunLimits* limits) {
  FormulaList operands;
  for (const Formula& x : last.unexpanded)
    if (isX(x)) operands.push_back(x.operand());
  FormulaList next;
  FormulaSeen seen;
  for (Formula& g : simplifyAll(operands))
    if (seen.insert(g)) next.push_back(std::move(g));
  FormulaList evs = eventualitiesOf(next, limits);

  // The pursuit of the focus goes on when it carries an eventuality over; otherwise the focus is
  // the first eventuality that is itself a formula of the new state.
  FormulaList focus;
  if (last.focus.size() == 1 && isX(last.focus.front())) {
    Formula u = simplify(last.focus.front().operand());
    if (isEventuality(u)) focus.push_back(std::move(u));
  }
  if (!focus.empty()) {
    evs.erase(std::remove(evs.begin(), evs.end(), focus.front()), evs.end());
  } else {
    auto inNext = [&](const Formula& e) { return seen.contains(e); };
    if (auto e = std::find_if(evs.begin(), evs.end(), inNext); e != evs.end()) {
      focus.push_back(*e);
      evs.erase(e);
    }
  }
  TableauNode n =
      makeNode({}, FormulaSet::fromDistinct(std::move(next)), std::move(evs), std::move(focus));
  // Computed once here, so that the nodes grown from this one can carry it over cheaply.
  n.consistency = consistent(n.formulas.elems()) ? 1 : 0;
  return n;
}

}  // namespace

Tableau expandBranch(const Branch& br, RunLimits* limits) {
  const TableauNode& last = br.last();
  const FormulaList& w = last.unexpanded.elems();
  auto cand = std::find_if(w.begin(), w.end(), [](const Formula& x) { return !isElementary(x); });
  if (cand == w.end()) return {br.grow(nextState(last, limits))};
  const Formula& f =
      !last.focus.empty() && !isElementary(last.focus.front()) ? last.focus.front() : *cand;
  return growBranch(f, br, expand(last.pending, last.focus, f, last.unexpanded));
}

}  // namespace pltl
