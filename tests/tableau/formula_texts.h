#pragma once

// Formulas written as text, so that test tables read like the sets they stand for.

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "formula/grammar.h"
#include "formula/printer.h"
#include "tableau/node.h"

namespace pltl {

// Found by argument lookup: failures then show formulas as text rather than bytes.
inline void PrintTo(const Formula& f, std::ostream* os) { *os << show(f); }

using Texts = std::vector<std::string_view>;

// A typo in a table fails the test where it stands instead of silently dropping a formula.
inline Formula P(std::string_view text) {
  std::optional<Formula> f = parseFormula(text);
  EXPECT_TRUE(f.has_value()) << "no parse: " << text;
  return f ? *f : FALSE();
}

inline FormulaList L(const Texts& texts) {
  FormulaList out;
  for (std::string_view t : texts) out.push_back(P(t));
  return out;
}

inline FormulaSet S(const Texts& texts) { return mkSet(L(texts)); }

struct NodeTexts {
  Texts expanded, unexpanded, pending, focus;
};

inline TableauNode N(const NodeTexts& n) {
  return makeNode(S(n.expanded), S(n.unexpanded), L(n.pending), L(n.focus));
}

// The branch whose nodes are these, first node at the root.
inline Branch branchOf(const std::vector<NodeTexts>& nodes) {
  Branch b;
  for (const NodeTexts& n : nodes) b = b.empty() ? Branch(N(n)) : b.grow(N(n));
  return b;
}

}  // namespace pltl
