/*
 * Bodies of the three single-formula operations; alwKernel strips an optional X first, then reads
 * G f or NOT (F f).
 */
#include "tableau/classify.h"

namespace pltl {

Formula neg(const Formula& f) { return f.is(Kind::NOT) ? f.operand() : NOT(f); }

Formula second(const Formula& f) { return f.operand().right(); }

Formula alwKernel(const Formula& f) {
  const Formula& g = f.is(Kind::X) ? f.operand() : f;
  return g.is(Kind::G) ? g.operand() : NOT(g.operand().operand());
}

}  // namespace pltl
