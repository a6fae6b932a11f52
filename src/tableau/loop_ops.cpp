#include "tableau/loop_ops.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "tableau/classify.h"
#include "tableau/node.h"

namespace pltl {

Formula withoutG(const Formula& f) {
  return f.is(Kind::G) ? f.operand() : NOT(f.operand().operand());
}

Formula withX(const Formula& f) { return X(f); }

FormulaSet alwUnfold(const FormulaSet& s) {
  const FormulaSet gs = filterSet(isGType, s);
  if (isEmpty(gs)) return s;
  return union_(union_(s, mapSet(withoutG, gs)), mapSet(withX, gs));
}

namespace {

void collectDisjuncts(const Formula& f, std::vector<Formula>& out) {
  // Right-nested disjunctions can be long: walk the right spine without recursing.
  const Formula* g = &f;
  while (g->is(Kind::OR)) {
    collectDisjuncts(g->left(), out);
    g = &g->right();
  }
  if (!g->is(Kind::FALSE)) out.push_back(*g);
}

}  // namespace

FormulaSet disjuncts(const Formula& f) {
  std::vector<Formula> out;
  collectDisjuncts(f, out);
  return mkSet(out);
}

namespace {

// Visits the disjuncts of f (FALSE has none) until visit returns false; repeats are harmless.
template <class Visit>
bool everyDisjunct(const Formula& f, Visit&& visit) {
  const Formula* g = &f;
  while (g->is(Kind::OR)) {
    if (!everyDisjunct(g->left(), visit)) return false;
    g = &g->right();
  }
  return g->is(Kind::FALSE) || visit(*g);
}

// The disjuncts of the left side of a next-until formula, for membership tests: the left sides
// the tableau builds are disjunctions over a whole state.
FormulaSeen leftDisjuncts(const Formula& h) {
  FormulaSeen seen;
  everyDisjunct(h.operand().left(), [&](const Formula& d) {
    seen.insert(d);
    return true;
  });
  return seen;
}

bool everyLeftDisjunctIn(const Formula& m, const FormulaSeen& disjuncts) {
  return everyDisjunct(m.operand().left(), [&](const Formula& d) { return disjuncts.contains(d); });
}

}  // namespace

bool supOR(const Formula& h, const Formula& m) { return everyLeftDisjunctIn(m, leftDisjuncts(h)); }

FormulaSet mergeUntils(const FormulaSet& x, const FormulaSet& y) {
  std::vector<Formula> hs;
  for (const Formula& f : x)
    if (isNextUntil(f)) hs.push_back(f);
  if (hs.empty()) return x;
  // y's candidates by their goal, each list in the order of y: only those with h's goal can pair.
  std::unordered_map<const detail::Node*, std::vector<Formula>> byGoal;
  for (const Formula& f : y)
    if (isNextUntil(f)) byGoal[second(f).node()].push_back(f);
  if (byGoal.empty()) return x;
  std::vector<Formula> replaced, replacing;
  for (const Formula& h : hs) {
    auto partners = byGoal.find(second(h).node());
    if (partners == byGoal.end()) continue;
    const FormulaSeen disjuncts = leftDisjuncts(h);
    for (const Formula& m : partners->second)
      if (everyLeftDisjunctIn(m, disjuncts)) {
        replaced.push_back(h);
        replacing.push_back(m);
      }
  }
  if (replaced.empty()) return x;
  return union_(minus(x, replaced), mkSet(replacing));
}

FormulaSet removeFulfilled(const FormulaSet& xs) {
  const FormulaSeen members(xs.elems());
  auto fulfilled = [&](const Formula& f) {
    if (f.is(Kind::F)) return members.contains(f.operand());
    if (f.is(Kind::U)) return members.contains(f.right());
    return false;
  };
  bool any = false;
  for (const Formula& f : xs)
    if ((f.is(Kind::F) || f.is(Kind::U)) && fulfilled(f)) {
      any = true;
      break;
    }
  if (!any) return xs;
  return filterSet([&](const Formula& f) { return !fulfilled(f); }, xs);
}

}  // namespace pltl
