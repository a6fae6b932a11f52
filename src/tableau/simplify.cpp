#include "tableau/simplify.h"

#include <unordered_map>

namespace pltl {

namespace {

// One pass over a formula, each distinct subformula simplified once: formulas the tableau builds
// share subformulas, and a walk over them as trees could take exponential time.
class Simplifier {
 public:
  Formula operator()(const Formula& f) {
    switch (f.kind()) {
      case Kind::TRUE:
      case Kind::FALSE:
      case Kind::VAR: return f;
      case Kind::NOT: return f.operand().is(Kind::NOT) ? f.operand().operand() : f;
      default: break;
    }
    if (auto it = done_.find(f.node()); it != done_.end()) return it->second;
    Formula s = rewrite(f);
    done_.emplace(f.node(), s);
    return s;
  }

 private:
  // Rebuilding through the interner costs a lock; an unchanged operand keeps the argument itself.
  Formula rebuild(const Formula& f, const Formula& a) {
    Formula sa = (*this)(a);
    return sa == a ? f : make(f.kind(), sa);
  }
  Formula rebuild(const Formula& f, const Formula& a, const Formula& b) {
    Formula sa = (*this)(a);
    Formula sb = (*this)(b);
    return sa == a && sb == b ? f : make(f.kind(), sa, sb);
  }

  Formula rewrite(const Formula& f) {
    switch (f.kind()) {
      // G (G b) and F (F b) lose one operator only: dropping both would change the meaning.
      case Kind::G: return f.operand().is(Kind::G) ? f.operand() : rebuild(f, f.operand());
      case Kind::F: return f.operand().is(Kind::F) ? f.operand() : rebuild(f, f.operand());
      case Kind::X: return rebuild(f, f.operand());
      case Kind::U:
        if (f.left().is(Kind::FALSE) || f.left() == f.right()) return f.right();
        return rebuild(f, f.left(), f.right());
      default: return rebuild(f, f.left(), f.right());  // AND, OR, IMPLIES, IFF
    }
  }

  // The formulas keep their nodes alive, so a key cannot come to stand for another formula.
  std::unordered_map<const detail::Node*, Formula> done_;
};

}  // namespace

Formula simplify(const Formula& f) { return Simplifier()(f); }

FormulaList simplifyAll(std::span<const Formula> xs) {
  Simplifier s;
  FormulaList out;
  out.reserve(xs.size());
  for (const Formula& x : xs) out.push_back(s(x));
  return out;
}

}  // namespace pltl
