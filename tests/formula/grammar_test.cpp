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

// inner under the given number of "- (" brackets.
std::string nested(int levels, const std::string& inner = "- a") {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "- (";
  s += inner;
  for (int i = 0; i < levels; ++i) s += ")";
  return s;
}

TEST(Grammar, DeepNestingIsBoundedNotACrash) {
  const unsigned n = kMaxBracketNesting;
  const std::string junk(n + 1, '(');
  const std::string million(1000000, '(');
  // The depth of the first reading and the length of the rest it leaves; depth 0 is no reading.
  struct Deep {
    std::string text;
    unsigned depth;
    std::size_t rest;
  };
  const Deep cases[] = {
      {million, 0, 0},
      {million + "a & b" + std::string(1000000, ')'), 0, 0},
      {nested(n), n + 2, 0},
      {nested(n + 1), 0, 0},
      // Brackets in the dropped rest are never read, so they do not count.
      {"a" + junk, 1, junk.size()},
      {"a & b" + junk, 2, junk.size()},
      {"a & b" + million, 2, million.size()},
      // Brackets the parse does read count: the operand fails and the atom alone is left.
      {"a & " + junk, 1, 3 + junk.size()},
      // A bracketed atom is a level of its own.
      {nested(n - 1, "(a) & b"), n + 1, 0},
      {nested(n, "(a) & b"), 0, 0},
      {nested(n - 1, "a & (TRUE)"), n + 1, 0},
      {nested(n, "a & (TRUE)"), 0, 0},
      // The outer bracket is read by the bracketed reading of the whole text.
      {"(" + nested(n - 1) + ") &", n + 1, 2},
      {"(" + nested(n) + ") &", 0, 0},
  };
  for (const auto& c : cases) {
    const auto first = formulaParser()(c.text).next();
    const auto where = c.text.substr(0, 12) + "... (" + std::to_string(c.text.size()) + " chars)";
    if (c.depth == 0) {
      EXPECT_FALSE(first) << where;
      continue;
    }
    ASSERT_TRUE(first) << where;
    EXPECT_EQ(first->first.depth(), c.depth) << where;
    EXPECT_EQ(first->second.size(), c.rest) << where;
  }

  // The bracketed reading comes after the compound one has been pulled and finished with; it
  // must count its brackets afresh.
  const std::string text = "(" + nested(n - 1) + ") & b";
  auto ps = formulaParser()(text);
  const auto compound = ps.next();
  const auto bracketed = ps.next();
  ASSERT_TRUE(compound && bracketed);
  EXPECT_EQ(compound->first.depth(), n + 2);
  EXPECT_EQ(bracketed->first.depth(), n + 1);
  EXPECT_EQ(bracketed->second, " & b");
  EXPECT_FALSE(ps.next());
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
