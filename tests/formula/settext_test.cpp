#include "formula/settext.h"

#include <gtest/gtest.h>

#include "formula/printer.h"

namespace pltl {
namespace {

TEST(SplitLines, Table) {
  using Lines = std::vector<std::string_view>;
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
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(splitLines(text), lines) << "'" << text << "'";
}

std::vector<std::string> shown(const SetReading& r) {
  std::vector<std::string> out;
  for (const auto& f : std::get<FormulaSet>(r)) out.push_back(show(f));
  return out;
}

TEST(SetFromText, ValidTexts) {
  using Shown = std::vector<std::string>;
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
  const std::pair<const char*, std::size_t> cases[] = {
      {"\n", 1}, {"a\n\nb", 2}, {"a\n\tb", 2}, {"a\r\n\r\n", 2}, {"a\nb &\n(c)\n", 3},
  };
  for (const auto& [text, line] : cases)
    EXPECT_EQ(std::get<UnparsableLine>(setFromText(text)), UnparsableLine{line}) << text;
}

TEST(SetLine, IsTwoBlanksThePrintedFormAndANewline) {
  EXPECT_EQ(setLine(AND(VAR('a'), NOT(VAR('b')))), "  a & ( - b )\n");
}

}  // namespace
}  // namespace pltl
