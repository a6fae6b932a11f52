#include "tableau/collectors.h"

#include "tableau/classify.h"
#include "tableau/node.h"

namespace pltl {

namespace {

enum class Collector { Alw, Ev };

Collector other(Collector c) { return c == Collector::Alw ? Collector::Ev : Collector::Alw; }

// Appends collector c of f to out, each element negated when negated is set. Every collected
// element is G f, NOT (F f), NOT (U a b), F f, U a b or NOT (G f), on which neg undoes itself, so a
// negation of negated results is the plain collection and one flag carries any nesting.
void collect(Collector c, const Formula& f, bool negated, FormulaList& out) {
  auto self = [&](const Formula& x) { out.push_back(negated ? neg(x) : x); };
  auto same = [&](const Formula& x) { collect(c, x, negated, out); };
  auto alw = [&](const Formula& x, bool n) { collect(Collector::Alw, x, negated != n, out); };
  auto ev = [&](const Formula& x, bool n) { collect(Collector::Ev, x, negated != n, out); };
  const bool isAlwC = c == Collector::Alw;
  switch (f.kind()) {
    case Kind::TRUE:
    case Kind::FALSE:
    case Kind::VAR: return;
    case Kind::NOT: return collect(other(c), f.operand(), !negated, out);
    case Kind::AND:
    case Kind::OR:
      same(f.left());
      same(f.right());
      return;
    case Kind::IMPLIES:
      collect(other(c), f.left(), !negated, out);
      same(f.right());
      return;
    case Kind::IFF:
      same(f.left());
      same(f.right());
      collect(other(c), f.left(), !negated, out);
      collect(other(c), f.right(), !negated, out);
      return;
    case Kind::G:
      if (isAlwC) self(f);
      same(f.operand());
      return;
    case Kind::F:
      if (!isAlwC) self(f);
      same(f.operand());
      return;
    case Kind::X: return same(f.operand());
    case Kind::U:
      if (isAlwC) {
        alw(f.left(), false);
        alw(f.right(), false);
        ev(f.right(), true);
      } else {
        self(f);
        ev(f.left(), false);
        ev(f.right(), false);
        alw(f.right(), true);
      }
      return;
  }
}

}  // namespace

FormulaList alwSubformulas(const Formula& f) {
  FormulaList out;
  collect(Collector::Alw, f, false, out);
  return out;
}

FormulaList evSubformulas(const Formula& f) {
  FormulaList out;
  collect(Collector::Ev, f, false, out);
  return out;
}

FormulaList allEvents(std::span<const Formula> xs) {
  FormulaList out;
  for (const Formula& x : xs) collect(Collector::Ev, x, false, out);
  return out;
}

FormulaList eventualitiesOf(std::span<const Formula> xs) { return distinctFormulas(allEvents(xs)); }

}  // namespace pltl
