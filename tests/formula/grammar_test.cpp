#include "formula/grammar.h"

#include <gtest/gtest.h>

#include <string>

#include "formula/printer.h"

namespace pltl {
namespace {

// Expected formulas are written in printed form; "none" means no parse.
struct Case {
  const char* text;
  const char* formula;
};

class ParseTable : public ::testing::TestWithParam<Case> {};

TEST_P(ParseTable, FirstParse) {
  const auto& c = GetParam();
  const auto f = parseFormula(c.text);
  EXPECT_EQ(f ? show(*f) : "none", c.formula) << "text '" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseTable,
    ::testing::Values(
        Case{"a", "a"}, Case{"   a", "a"}, Case{"\ta", "none"}, Case{"", "none"},
        Case{"   ", "none"}, Case{"A", "none"}, Case{"ab", "a"}, Case{"a b", "a"},
        Case{"TRUE", "TRUE"}, Case{"TRUEx", "TRUE"}, Case{"FALSE", "FALSE"}, Case{"Fa", "F a"},
        Case{"FTRUE", "F TRUE"}, Case{"XTRUE", "X TRUE"}, Case{"Xb", "X b"}, Case{"- a", "- a"},
        Case{"-a", "- a"}, Case{"- - a", "none"}, Case{"--a", "none"},
        Case{"- (- a)", "- ( - a )"}, Case{"G F a", "none"}, Case{"G (F a)", "G ( F a )"},
        Case{"a & b", "a & b"}, Case{"a&b", "a & b"}, Case{"a->b", "a -> b"},
        Case{"a<->b", "a <-> b"}, Case{"aUb", "a U b"}, Case{"a | b", "a | b"},
        Case{"a & b & c", "a & b"}, Case{"a -> b -> c", "a -> b"}, Case{"- a & b", "- a"},
        Case{"a & - b", "a"}, Case{"a <- b", "a"}, Case{"(a & b) & c", "( a & b ) & c"},
        Case{"a & (b & c)", "a & ( b & c )"}, Case{"(a & b)", "a & b"},
        Case{"( a & b )", "a & b"}, Case{"(- a)", "- a"}, Case{"(a)", "none"},
        Case{"(TRUE)", "none"}, Case{"(a) & b", "a & b"}, Case{"(a ) & b", "a & b"},
        Case{"( a) & b", "none"}, Case{"( TRUE) & b", "TRUE & b"}, Case{"a & ( b )", "a"},
        Case{"X (a)", "X a"}, Case{"X ( a)", "none"}, Case{"((a & b))", "none"},
        Case{"((a))", "none"}, Case{"a & b)", "a & b"}, Case{"(a & b", "none"},
        Case{"& a", "none"}, Case{"FALSE U b", "FALSE U b"}, Case{"a U - b", "a"},
        Case{"(F a) & (G ((a U b) -> (X a)))", "( F a ) & ( G ( ( a U b ) -> ( X a ) ) )"}));

TEST(Grammar, FormulaParserGivesTheCompoundReadingFirst) {
  // '(a & b) & c' reads as a compound, and also as the bracketed prefix '(a & b)'.
  auto ps = formulaParser()("(a & b) & c");
  auto first = ps.next();
  auto second = ps.next();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(show(first->first), "( a & b ) & c");
  EXPECT_EQ(first->second, "");
  EXPECT_EQ(show(second->first), "a & b");
  EXPECT_EQ(second->second, " & c");
  EXPECT_FALSE(ps.next());
}

std::string nested(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "- (";
  s += "- a";
  for (int i = 0; i < levels; ++i) s += ")";
  return s;
}

TEST(Grammar, DeepNestingIsBoundedNotACrash) {
  EXPECT_FALSE(parseFormula(std::string(1000000, '(')));
  EXPECT_FALSE(parseFormula(std::string(1000000, '(') + "a & b" + std::string(1000000, ')')));
  const auto deepest = parseFormula(nested(kMaxBracketNesting));
  ASSERT_TRUE(deepest);
  EXPECT_EQ(deepest->depth(), static_cast<unsigned>(kMaxBracketNesting) + 2);
  EXPECT_FALSE(parseFormula(nested(kMaxBracketNesting + 1)));
}

TEST(Grammar, LongFlatFormulaParses) {
  // Wide rather than deep: a long chain of conjunctions, each nested one level.
  std::string text = "a";
  for (int i = 0; i < 300; ++i) text = "(" + text + ") & " + std::string(1, static_cast<char>('a' + i % 26));
  const auto f = parseFormula(text);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->depth(), 301u);
}

}  // namespace
}  // namespace pltl
