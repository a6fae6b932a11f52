/*
 * Tests reading formula sets from text and writing them back. splitLines cuts text at '\n' into
 * views, keeping '\r' and inner blank lines but dropping trailing lines of only spaces and tabs
 * after the first line. setFromText reads each line as a formula and returns either a FormulaSet
 * or an UnparsableLine naming the first failing line from 1; setLine writes one formula as a line.
 */
#include "formula/settext.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "formula/printer.h"

namespace pltl {
namespace {

TEST(SplitLines, Table) {
  using Lines = std::vector<std::string_view>;
  // A final newline ends the last line without starting an empty one, and a trailing run of lines
  // holding only spaces and tabs is dropped unless it is the first line, as in " \t" giving {"
  // \t"}; '\r' is not blank, so "a\n\r" keeps "\r".
  const std::pair<const char*, Lines> cases[] = {
      {"", {}},
      {"\n", {""}},
      {"\n\n\n", {""}},
      {"  \n", {"  "}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\nb", {"", "b"}},
      {"a\n  \n", {"a"}},
      {"a\n \t\n\n", {"a"}},
      {"a\n\tb", {"a", "\tb"}},
      {"a\r\n\r\n", {"a\r", "\r"}},
      {"  a\n\n  b\n \n", {"  a", "", "  b"}},
      {" \t", {" \t"}},
      {"\t\n\t", {"\t"}},
      {"a\n\t", {"a"}},
      {"a\n \t \t", {"a"}},
      {"a\n\n\t \n \t", {"a"}},
      {"a\n\t\n b", {"a", "\t", " b"}},
      {"a\n b \n", {"a", " b "}},
      {"\n\n\ta", {"", "", "\ta"}},
      {"a\n\r", {"a", "\r"}},
      {"a\n\t\r\n\t", {"a", "\t\r"}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(splitLines(text), lines) << "'" << text << "'";
}

TEST(SplitLines, LongRunsOfBlankLines) {
  // Would take minutes if each line rescanned the run after it.
  const std::size_t n = 200000;
  // n newlines between a and b give n + 1 lines, of which the n - 1 between are empty.
  const std::string text = "a" + std::string(n, '\n') + "b";
  const auto between = splitLines(text);
  ASSERT_EQ(between.size(), n + 1);
  EXPECT_EQ(between.front(), "a");
  EXPECT_EQ(between.back(), "b");
  EXPECT_EQ(std::count(between.begin(), between.end(), ""), static_cast<std::ptrdiff_t>(n - 1));

  std::string trailing = "a\n b";
  // All n trailing lines of " \t" are dropped, leaving only the two lines before them.
  for (std::size_t i = 0; i < n; ++i) trailing += "\n \t";
  EXPECT_EQ(splitLines(trailing), (std::vector<std::string_view>{"a", " b"}));
}

// std::get requires the reading to hold a FormulaSet and throws if it holds an UnparsableLine.
std::vector<std::string> shown(const SetReading& r) {
  std::vector<std::string> out;
  for (const auto& f : std::get<FormulaSet>(r)) out.push_back(show(f));
  return out;
}

TEST(SetFromText, ValidTexts) {
  using Shown = std::vector<std::string>;
  // Repeated lines give one formula, formulas keep the order of their lines, and a '\r' before the
  // newline or trailing blank lines still read.
  const std::pair<const char*, Shown> cases[] = {
      {"", {}},
      {"  a & b\n  - c\n", {"a & b", "- c"}},
      {"  a\n  b\n  a\n", {"a", "b"}},
      {"  a & b & c\n", {"a & b"}},
      {"a\n\n\n", {"a"}},
      {"  a\r\n  b\r\n", {"a", "b"}},
      {"  a & b\n  b & a\n", {"a & b", "b & a"}},
      {"a\n\t\n", {"a"}},
  };
  for (const auto& [text, formulas] : cases) EXPECT_EQ(shown(setFromText(text)), formulas) << text;
}

TEST(SetFromText, NamesTheFirstLineWithoutAParse) {
  // Line numbers start at 1: an empty line, a tab-only line between formulas, "\r" alone and the
  // incomplete "b &" each count as the failing line.
  const std::pair<const char*, std::size_t> cases[] = {
      {"\n", 1}, {"a\n\nb", 2}, {"a\n\tb", 2}, {"a\r\n\r\n", 2}, {"a\nb &\n(c)\n", 3},
  };
  for (const auto& [text, line] : cases)
    EXPECT_EQ(std::get<UnparsableLine>(setFromText(text)), UnparsableLine{line}) << text;
}

TEST(SetLine, IsTwoBlanksThePrintedFormAndANewline) {
  // The negated operand of & is bracketed as in show, and the line starts with two blanks.
  EXPECT_EQ(setLine(AND(VAR('a'), NOT(VAR('b')))), "  a & ( - b )\n");
}

}  // namespace
}  // namespace pltl
