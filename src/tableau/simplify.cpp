#include "tableau/simplify.h"

namespace pltl {

namespace {

// Rebuilding through the interner costs a lock; an unchanged operand keeps the argument itself.
Formula rebuild(const Formula& f, const Formula& a) {
  Formula sa = simplify(a);
  return sa == a ? f : make(f.kind(), sa);
}

Formula rebuild(const Formula& f, const Formula& a, const Formula& b) {
  Formula sa = simplify(a);
  Formula sb = simplify(b);
  return sa == a && sb == b ? f : make(f.kind(), sa, sb);
}

}  // namespace

Formula simplify(const Formula& f) {
  switch (f.kind()) {
    case Kind::TRUE:
    case Kind::FALSE:
    case Kind::VAR: return f;
    case Kind::NOT: return f.operand().is(Kind::NOT) ? f.operand().operand() : f;
    case Kind::AND:
    case Kind::OR:
    case Kind::IMPLIES:
    case Kind::IFF: return rebuild(f, f.left(), f.right());
    // G (G b) and F (F b) lose one operator only: dropping both would change the meaning.
    case Kind::G: return f.operand().is(Kind::G) ? f.operand() : rebuild(f, f.operand());
    case Kind::F: return f.operand().is(Kind::F) ? f.operand() : rebuild(f, f.operand());
    case Kind::X: return rebuild(f, f.operand());
    case Kind::U:
      if (f.left().is(Kind::FALSE) || f.left() == f.right()) return f.right();
      return rebuild(f, f.left(), f.right());
  }
  return f;
}

}  // namespace pltl
