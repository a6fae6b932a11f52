/*
 * Tests show, which writes each token apart with single spaces and brackets every operand that is
 * not an atom, and checks that the text reads back. A generator makes random formulas, and each
 * printed form, with and without two leading blanks, must give back the same formula through
 * formulaParser with no input left over. A last test prints a formula nested kMaxBracketNesting
 * deep and parses it with parseFormula.
 */
#include "formula/printer.h"

#include <gtest/gtest.h>

#include <random>

#include "formula/grammar.h"

namespace pltl {
namespace {

TEST(Printer, PrintedForms) {
  const Formula a = VAR('a'), b = VAR('b'), c = VAR('c');
  // Operands that are variables, TRUE or FALSE stay bare, while any compound operand gets "( ...
  // )", as in NOT(NOT(b)) giving "- ( - b )".
  const std::pair<Formula, const char*> cases[] = {
      {NOT(a), "- a"},
      {NOT(NOT(b)), "- ( - b )"},
      {NOT(NOT(NOT(a))), "- ( - ( - a ) )"},
      {AND(a, NOT(NOT(b))), "a & ( - ( - b ) )"},
      {IMPLIES(a, FALSE()), "a -> FALSE"},
      {AND(a, TRUE()), "a & TRUE"},
      {IFF(a, b), "a <-> b"},
      {G(F(a)), "G ( F a )"},
      {F(TRUE()), "F TRUE"},
      {U(AND(a, b), c), "( a & b ) U c"},
      {NOT(U(FALSE(), b)), "- ( FALSE U b )"},
      {OR(X(a), G(b)), "( X a ) | ( G b )"},
      {AND(F(a), G(IMPLIES(U(a, b), X(a)))), "( F a ) & ( G ( ( a U b ) -> ( X a ) ) )"},
  };
  for (const auto& [f, text] : cases) EXPECT_EQ(show(f), text);
  EXPECT_EQ(showOperand(a), "a");
  EXPECT_EQ(showOperand(NOT(a)), "( - a )");
}

// Builds a formula with about budget nodes; a budget of 1 limits k to 0..2, the kinds with no
// operand.
Formula randomFormula(std::mt19937& rng, int budget) {
  std::uniform_int_distribution<int> kind(0, 11), letter(0, 25);
  const int k = budget <= 1 ? kind(rng) % 3 : kind(rng);
  switch (static_cast<Kind>(k)) {
    case Kind::TRUE: return TRUE();
    case Kind::FALSE: return FALSE();
    case Kind::VAR: return VAR(static_cast<char>('a' + letter(rng)));
    case Kind::NOT: case Kind::G: case Kind::F: case Kind::X:
      return make(static_cast<Kind>(k), randomFormula(rng, budget - 1));
    default: {
      // left is drawn from 1 to budget - 1, so each operand gets a budget of at least 1.
      const int left = std::uniform_int_distribution<int>(1, budget - 1)(rng);
      return make(static_cast<Kind>(k), randomFormula(rng, left), randomFormula(rng, budget - left));
    }
  }
}

TEST(Printer, EveryPrintedFormulaReadsBackAsItself) {
  // A fixed seed makes the 5000 formulas the same on every run.
  std::mt19937 rng(20261212);
  for (int i = 0; i < 5000; ++i) {
    const Formula f = randomFormula(rng, 1 + i % 25);
    const std::string text = show(f);
    for (const std::string& line : {text, "  " + text}) {
      auto first = formulaParser()(line).next();
      ASSERT_TRUE(first) << line;
      EXPECT_EQ(first->first, f) << line;
      // The first reading must consume the whole line, blanks included.
      EXPECT_EQ(first->second, "") << line;
    }
  }
}

TEST(Printer, DeepFormulaReadsBack) {
  Formula f = VAR('z');
  // Alternates U(a, ...) and G to reach the largest allowed bracket nesting.
  for (int i = 0; i < kMaxBracketNesting; ++i) f = i % 2 ? G(f) : U(VAR('a'), f);
  EXPECT_EQ(parseFormula(show(f)), f);
}

}  // namespace
}  // namespace pltl
