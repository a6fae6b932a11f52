#include "tableau/rules.h"

#include <optional>

#include "tableau/classify.h"

namespace pltl {

namespace {

// The context of f, read in place: unexpanded without f. Building it as a set would copy the
// node's whole unexpanded list on every step.
struct Context {
  std::span<const Formula> unexpanded;
  const Formula* f;  // skipped; none for a context given whole
};

template <class Fn>
void forEach(const Context& c, Fn&& fn) {
  for (const Formula& x : c.unexpanded)
    if (!c.f || !(x == *c.f)) fn(x);
}

Formula negDisjOf(const FormulaList& xs) {
  if (xs.empty()) return FALSE();
  Formula acc = neg(xs.back());
  for (std::size_t i = xs.size() - 1; i-- > 0;) acc = OR(neg(xs[i]), acc);
  return acc;
}

Formula kOf(const Context& c) {
  // The seen set holds bare nodes: the list keeps the kernels it builds alive meanwhile.
  FormulaList kernels;
  FormulaSeen seen;
  forEach(c, [&](const Formula& x) {
    if (!isAlw(x)) return;
    kernels.push_back(alwKernel(x));
    seen.insert(kernels.back());
  });
  FormulaList rest;
  forEach(c, [&](const Formula& x) {
    if (!isAlw(x) && !seen.contains(x)) rest.push_back(x);
  });
  return negDisjOf(rest);
}

std::optional<Formula> firstEventuality(const Context& c, const FormulaList& n) {
  for (const Formula& x : c.unexpanded)
    if ((!c.f || !(x == *c.f)) && isEventuality(x)) return x;
  for (const Formula& x : n)
    if (isEventuality(x)) return x;
  return std::nullopt;
}

// set [..]. The rules list at most three formulas, for which a scan beats any index.
FormulaSet setOf(FormulaList xs) {
  if (xs.size() > 8) return FormulaSet::fromDistinct(distinctFormulas(xs));
  std::size_t kept = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    bool repeat = false;
    for (std::size_t j = 0; j < kept && !repeat; ++j) repeat = xs[j] == xs[i];
    if (!repeat) xs[kept++] = xs[i];
  }
  xs.erase(xs.begin() + static_cast<std::ptrdiff_t>(kept), xs.end());
  return FormulaSet::fromDistinct(std::move(xs));
}

ExpansionAlt focusChild(FormulaList n, const Context& c, const FormulaList& pending) {
  std::optional<Formula> e = firstEventuality(c, n);
  if (!e) return {setOf(std::move(n)), {}, pending};
  FormulaList rest;
  rest.reserve(pending.size());
  for (const Formula& p : pending)
    if (!(p == *e)) rest.push_back(p);
  return {setOf(std::move(n)), {*e}, std::move(rest)};
}

struct Rule {
  const FormulaList& pending;
  const FormulaList& focus;
  Context context;

  ExpansionAlt plain(FormulaList n) const { return {setOf(std::move(n)), focus, pending}; }
  ExpansionAlt picking(FormulaList n) const {
    return focus.empty() ? focusChild(std::move(n), context, pending) : plain(std::move(n));
  }
  std::vector<ExpansionAlt> one(FormulaList n) const { return {picking(std::move(n))}; }
  std::vector<ExpansionAlt> two(FormulaList n1, FormulaList n2) const {
    std::vector<ExpansionAlt> out;
    out.reserve(2);
    out.push_back(picking(std::move(n1)));
    out.push_back(picking(std::move(n2)));
    return out;
  }
  // The first child fulfils the focused eventuality now; the second postpones it by X u.
  std::vector<ExpansionAlt> focused(FormulaList now, FormulaList later, const Formula& u) const {
    Formula xu = X(u);
    later.push_back(xu);
    std::vector<ExpansionAlt> out;
    out.reserve(2);
    out.push_back(focusChild(std::move(now), context, pending));
    out.push_back({setOf(std::move(later)), {xu}, pending});
    return out;
  }
};

}  // namespace

Formula negDisj(const FormulaSet& s) { return negDisjOf(s.elems()); }

Formula contextFormula(const FormulaSet& context) { return kOf({context.elems(), nullptr}); }

ExpansionAlt focusAlt(const FormulaList& newFormulas, const FormulaSet& context,
                      const FormulaList& pending) {
  return focusChild(newFormulas, {context.elems(), nullptr}, pending);
}

std::vector<ExpansionAlt> expand(const FormulaList& pending, const FormulaList& focus,
                                 const Formula& f, const FormulaSet& unexpanded) {
  const Rule r{pending, focus, {unexpanded.elems(), &f}};
  const bool inFocus = focus.size() == 1 && focus.front() == f;
  switch (f.kind()) {
    case Kind::TRUE:
    case Kind::FALSE:
    case Kind::VAR:
    case Kind::X: return {r.plain({})};
    case Kind::AND: return r.one({f.left(), f.right()});
    case Kind::OR: return r.two({f.left()}, {f.right()});
    case Kind::IMPLIES: return r.two({NOT(f.left())}, {f.right()});
    case Kind::IFF:
      return r.two({f.left(), f.right()}, {NOT(f.left()), NOT(f.right())});
    case Kind::G: return r.one({f.operand(), X(f)});
    case Kind::F: {
      const Formula& a = f.operand();
      if (inFocus) return r.focused({a}, {NOT(a)}, U(kOf(r.context), a));
      return r.two({a}, {NOT(a), X(f)});
    }
    case Kind::U: {
      const Formula& a = f.left();
      const Formula& b = f.right();
      if (inFocus) {
        Formula k = kOf(r.context);
        Formula u = k.is(Kind::FALSE) || a.is(Kind::FALSE) ? U(FALSE(), b) : U(AND(a, k), b);
        return r.focused({b}, {a, NOT(b)}, u);
      }
      return r.two({b}, {a, NOT(b), X(f)});
    }
    case Kind::NOT: break;
  }
  const Formula& g = f.operand();
  switch (g.kind()) {
    case Kind::TRUE:
    case Kind::FALSE:
    case Kind::VAR: return {r.plain({})};
    case Kind::NOT: return r.one({g.operand()});
    // The three rows below stand for the rules of OR (NOT a) (NOT b), AND (NOT a) (NOT b) and
    // AND a (NOT b). Their context differs from f's only by holding f, which no child can see:
    // f is no eventuality, and no focused row applies to the rewritten formula.
    case Kind::AND: return r.two({NOT(g.left())}, {NOT(g.right())});
    case Kind::OR: return r.one({NOT(g.left()), NOT(g.right())});
    case Kind::IMPLIES: return r.one({g.left(), NOT(g.right())});
    case Kind::IFF:
      return r.two({g.left(), NOT(g.right())}, {NOT(g.left()), g.right()});
    case Kind::F: return r.one({NOT(g.operand()), X(f)});
    case Kind::X: return {r.plain({X(NOT(g.operand()))})};
    case Kind::G: {
      const Formula& a = g.operand();
      if (inFocus) return r.focused({NOT(a)}, {a}, U(kOf(r.context), NOT(a)));
      return r.two({NOT(a)}, {a, X(f)});
    }
    case Kind::U: return r.two({NOT(g.left()), NOT(g.right())}, {NOT(g.right()), X(f)});
  }
  return {r.plain({})};
}

}  // namespace pltl
