/*
 * Table-driven tests of the formula classifiers and of three one-formula operations, reading every
 * formula from its printed text with P. Each kShapes row gives the expected answer of all seven
 * predicates for one shape, so shapes that nearly match one class are checked against every
 * predicate at once. A second table checks neg, alwKernel and second by argument and result, and a
 * last test checks where applying neg twice gives back the argument.
 */
#include "tableau/classify.h"

#include <gtest/gtest.h>

#include "formula_texts.h"

namespace pltl {
namespace {

struct Shape {
  const char* text;
  // The seven flags follow the table's columns, in the order the test compares them.
  bool gType, alw, eventuality, elementary, x, literal, nextUntil;
};

// Each row sets all seven predicates, so near misses of every shape are checked against all.
constexpr Shape kShapes[] = {
    // text                         gType  alw    ev     elem   X      lit    nextU
    {"G p",                         true,  true,  false, false, false, false, false},
    {"- ( F p )",                   true,  true,  false, false, false, false, false},
    {"X ( G p )",                   false, true,  false, true,  true,  false, false},
    {"X ( - ( F p ) )",             false, true,  false, true,  true,  false, false},
    {"X ( X ( G p ) )",             false, false, false, true,  true,  false, false},
    {"- ( - ( G p ) )",             false, false, false, false, false, false, false},
    {"- ( G p )",                   false, false, true,  false, false, false, false},
    {"F p",                         false, false, true,  false, false, false, false},
    {"p U q",                       false, false, true,  false, false, false, false},
    {"X ( F p )",                   false, false, false, true,  true,  false, false},
    {"- ( p U q )",                 false, false, false, false, false, false, false},
    {"- ( - ( F p ) )",             false, false, false, false, false, false, false},
    {"TRUE",                        false, false, false, true,  false, false, false},
    {"FALSE",                       false, false, false, true,  false, false, false},
    {"p",                           false, false, false, true,  false, true,  false},
    {"- p",                         false, false, false, true,  false, true,  false},
    {"- TRUE",                      false, false, false, false, false, false, false},
    {"- FALSE",                     false, false, false, false, false, false, false},
    {"- ( - p )",                   false, false, false, false, false, false, false},
    {"- ( X p )",                   false, false, false, false, false, false, false},
    {"X FALSE",                     false, false, false, true,  true,  false, false},
    {"p & q",                       false, false, false, false, false, false, false},
    {"p | q",                       false, false, false, false, false, false, false},
    {"p -> q",                      false, false, false, false, false, false, false},
    {"p <-> q",                     false, false, false, false, false, false, false},
    {"X ( FALSE U q )",             false, false, false, true,  true,  false, true},
    {"X ( p U ( G q ) )",           false, false, false, true,  true,  false, true},
    {"X ( ( - ( F r ) ) U q )",     false, false, false, true,  true,  false, true},
    {"X ( ( r | s ) U q )",         false, false, false, true,  true,  false, true},
    {"X ( TRUE U q )",              false, false, false, true,  true,  false, false},
    {"X ( ( r & s ) U q )",         false, false, false, true,  true,  false, false},
    {"X ( ( r -> s ) U q )",        false, false, false, true,  true,  false, false},
    {"X ( ( r <-> s ) U q )",       false, false, false, true,  true,  false, false},
    {"X ( ( G r ) U q )",           false, false, false, true,  true,  false, false},
    {"X ( ( F r ) U q )",           false, false, false, true,  true,  false, false},
    {"X ( ( X r ) U q )",           false, false, false, true,  true,  false, false},
    {"X ( ( r U s ) U q )",         false, false, false, true,  true,  false, false},
};

// By the table, G p and - (F p) are both G-type and alw; under one X they stay alw and become
// elementary, but under two X they are not alw, and the eventualities are - (G p), F p and p U q.
TEST(Classify, PredicatesByShape) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.text);
    // SCOPED_TRACE names the row's text, so a failed predicate points to its shape.
    const Formula f = P(s.text);
    EXPECT_EQ(isGType(f), s.gType);
    EXPECT_EQ(isAlw(f), s.alw);
    EXPECT_EQ(isEventuality(f), s.eventuality);
    EXPECT_EQ(isElementary(f), s.elementary);
    // By the table, isX holds for every shape whose outer operator is X and for no other shape.
    EXPECT_EQ(isX(f), s.x);
    // Literals are only a variable or its negation; - TRUE and - FALSE are neither literals nor
    // elementary.
    EXPECT_EQ(isLiteral(f), s.literal);
    // By the table, isNextUntil holds for X over an until whose first operand is FALSE, a
    // variable, - (F r) or a disjunction, and fails for TRUE and for every other first operand
    // tried.
    EXPECT_EQ(isNextUntil(f), s.nextUntil);
  }
}

TEST(Classify, OperationsOnOneFormula) {
  struct Row {
    // A plain function pointer lets neg, alwKernel and second share one table of rows.
    Formula (*op)(const Formula&);
    const char* name;
    const char* arg;
    const char* result;
  };
  // neg adds or removes exactly one NOT without simplifying, alwKernel takes the body under G, X
  // (G ...) or - (F ...), negating the last with an added NOT, and second returns the second
  // operand of an until under X.
  const Row rows[] = {
      {neg, "neg", "- p", "p"},
      {neg, "neg", "p", "- p"},
      {neg, "neg", "TRUE", "- TRUE"},  // not FALSE
      {neg, "neg", "FALSE", "- FALSE"},
      {neg, "neg", "- ( - p )", "- p"},  // one NOT only
      {neg, "neg", "G p", "- ( G p )"},
      {alwKernel, "alwKernel", "G ( p | q )", "p | q"},
      {alwKernel, "alwKernel", "X ( G ( p | q ) )", "p | q"},
      {alwKernel, "alwKernel", "- ( F p )", "- p"},
      {alwKernel, "alwKernel", "X ( - ( F p ) )", "- p"},
      {alwKernel, "alwKernel", "- ( F ( - p ) )", "- ( - p )"},
      {second, "second", "X ( ( g | h ) U ( F q ) )", "F q"},
      {second, "second", "X ( FALSE U q )", "q"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " " + r.arg);
    // P(r.result) is compared by formula equality, so spacing in the texts does not matter.
    EXPECT_EQ(r.op(P(r.arg)), P(r.result));
  }
}

// For these texts neg removes the NOT that the first neg added, or restores the one it removed, so
// the result equals the argument.
TEST(Classify, NegUndoesItselfExceptOnDoubleNegation) {
  for (const char* text : {"p", "- p", "TRUE", "- TRUE", "G ( F p )", "- ( G p )", "p U q"})
    EXPECT_EQ(neg(neg(P(text))), P(text)) << text;
  // On a double negation each neg removes one NOT: "- ( - p )" gives "- p", then "p".
  EXPECT_EQ(neg(neg(P("- ( - p )"))), P("p"));
  EXPECT_EQ(neg(neg(P("- ( - ( G p ) )"))), P("G p"));
}

}  // namespace
}  // namespace pltl
