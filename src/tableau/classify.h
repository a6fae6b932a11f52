#pragma once
// Sorting formulas by their outermost shape, and three small operations on one formula. The
// predicates sit inline: the step asks them of every unexpanded formula.

#include "formula/formula.h"

namespace pltl {

// G f; NOT (F f).
inline bool isGType(const Formula& f) {
  return f.is(Kind::G) || (f.is(Kind::NOT) && f.operand().is(Kind::F));
}

// G f; NOT (F f); X (G f); X (NOT (F f)).
inline bool isAlw(const Formula& f) {
  return isGType(f) || (f.is(Kind::X) && isGType(f.operand()));
}

// F f; U a b; NOT (G f).
inline bool isEventuality(const Formula& f) {
  return f.is(Kind::F) || f.is(Kind::U) || (f.is(Kind::NOT) && f.operand().is(Kind::G));
}

// TRUE, FALSE, VAR p, NOT (VAR p), X f.
inline bool isElementary(const Formula& f) {
  switch (f.kind()) {
    case Kind::TRUE:
    case Kind::FALSE:
    case Kind::VAR:
    case Kind::X: return true;
    case Kind::NOT: return f.operand().is(Kind::VAR);
    default: return false;
  }
}

inline bool isX(const Formula& f) { return f.is(Kind::X); }

// VAR p; NOT (VAR p).
inline bool isLiteral(const Formula& f) {
  return f.is(Kind::VAR) || (f.is(Kind::NOT) && f.operand().is(Kind::VAR));
}

// X (U a b) with a FALSE, VAR p, NOT g or OR g h.
inline bool isNextUntil(const Formula& f) {
  if (!f.is(Kind::X) || !f.operand().is(Kind::U)) return false;
  switch (f.operand().left().kind()) {
    case Kind::FALSE:
    case Kind::VAR:
    case Kind::NOT:
    case Kind::OR: return true;
    default: return false;
  }
}

// Removes one leading NOT, else adds one.
Formula neg(const Formula& f);

// b of X (U a b).
Formula second(const Formula& f);

// Of an always-formula: f for G f and X (G f), NOT f for NOT (F f) and X (NOT (F f)).
Formula alwKernel(const Formula& f);

}  // namespace pltl
