#include "tableau/simplify.h"

#include <gtest/gtest.h>

#include "formula_texts.h"

namespace pltl {
namespace {

struct Row {
  const char* arg;
  const char* result;
};

TEST(Simplify, Rewrites) {
  const Row rows[] = {
      {"TRUE", "TRUE"},
      {"FALSE", "FALSE"},
      {"p", "p"},
      {"- ( - ( - ( - p ) ) )", "- ( - p )"},
      // Nothing beneath NOT is rewritten.
      {"- ( ( - ( - p ) ) & q )", "- ( ( - ( - p ) ) & q )"},
      {"- ( X ( - ( - p ) ) )", "- ( X ( - ( - p ) ) )"},
      {"( - ( - p ) ) & q", "p & q"},
      {"( - ( - p ) ) | ( X ( - ( - q ) ) )", "p | ( X q )"},
      {"( - ( - p ) ) -> q", "p -> q"},
      {"q <-> ( - ( - p ) )", "q <-> p"},
      {"G ( - ( - p ) )", "G p"},
      {"F ( G ( G p ) )", "F ( G p )"},
      {"X ( X ( - ( - p ) ) )", "X ( X p )"},
      // Until: FALSE first, then equal operands as they stand; the kept operand is not simplified.
      {"FALSE U ( G ( G p ) )", "G ( G p )"},
      {"( G ( G p ) ) U ( G ( G p ) )", "G ( G p )"},
      {"( - ( - p ) ) U p", "p U p"},
      {"( - ( - p ) ) U ( G ( G q ) )", "p U ( G q )"},
      {"FALSE U FALSE", "FALSE"},
  };
  for (const Row& r : rows) EXPECT_EQ(simplify(P(r.arg)), P(r.result)) << r.arg;
}

// G (G b) and F (F b) drop one operator and keep the other, with the kept operand as stored:
// dropping both would turn "always always b" into plain b.
TEST(Simplify, NestedGAndFLoseOneOperatorOnly) {
  const Row rows[] = {
      {"G ( G p )", "G p"},
      {"X ( G ( G p ) )", "X ( G p )"},
      {"G ( G ( G p ) )", "G ( G p )"},
      {"F ( F p )", "F p"},
      {"F ( F ( F p ) )", "F ( F p )"},
      {"X ( F ( F p ) )", "X ( F p )"},
      {"G ( G ( - ( - p ) ) )", "G ( - ( - p ) )"},
      {"G ( G ( p & c ) )", "G ( p & c )"},
  };
  for (const Row& r : rows) EXPECT_EQ(simplify(P(r.arg)), P(r.result)) << r.arg;
}

// Formulas the tableau builds share subformulas; each is simplified once, so a formula of a few
// hundred distinct subformulas whose tree is astronomically large takes no time.
TEST(Simplify, SharedSubformulasOnce) {
  Formula f = NOT(NOT(VAR('p'))), expected = VAR('p');
  for (int i = 0; i < 200; ++i) {
    f = AND(f, X(f));
    expected = AND(expected, X(expected));
  }
  EXPECT_EQ(simplify(f), expected);
  EXPECT_EQ(simplifyAll(FormulaList{f, X(f), f}), (FormulaList{expected, X(expected), expected}));
}

}  // namespace
}  // namespace pltl
