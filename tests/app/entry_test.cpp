/*
 * Checks two helpers of the handlers without a display: entryLine, which turns typed text into the
 * printed line of the first formula read from it, or none, and cannotInitializeLine, the message
 * given when the GUI cannot start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/handlers.h"

namespace pltl {
namespace {

TEST(EntryLine, PrintedFormOfTheFirstParse) {
  // Spaces before a formula are skipped, and reading stops where the formula can no longer go on,
  // so "a & b & c" keeps only "a & b" and "a &" keeps only "a".
  const std::pair<const char*, const char*> cases[] = {
      {"a & b", "  a & b\n"},
      {"a&b", "  a & b\n"},
      {"G (F a)", "  G ( F a )\n"},
      {"   a", "  a\n"},
      {"a b", "  a\n"},
      {"a & b & c", "  a & b\n"},
      {"a &", "  a\n"},
      {"a & - b", "  a\n"},
      {"(F a) & (G ((a U b) -> (X a)))", "  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n"},
      {"-a", "  - a\n"},
      {"TRUE | FALSE", "  TRUE | FALSE\n"},
      {"a <-> (b U c)", "  a <-> ( b U c )\n"},
  };
  for (const auto& [typed, line] : cases)
    EXPECT_EQ(entryLine(typed), std::optional<std::string>(line)) << "'" << typed << "'";
}

TEST(EntryLine, NoParseGivesNoLine) {
  // An empty text, a tab before the formula, a bracketed atom, an upper-case name or an unclosed
  // bracket all give no line.
  for (const char* typed : {"", "   ", "\ta", "(a)", "A", "& a", "- - a", "(a & b", "\n"})
    EXPECT_EQ(entryLine(typed), std::nullopt) << "'" << typed << "'";
}

TEST(EntryLine, DeepNestingIsRefusedNotACrash) {
  EXPECT_EQ(entryLine(std::string(1'000'000, '(')), std::nullopt);
}

TEST(CannotInitializeLine, NamesTheProgramWithoutItsDirectory) {
  // Only the text after the last slash is kept, so a trailing slash, an empty name and a null
  // pointer all leave nothing before the colon.
  const std::pair<const char*, const char*> cases[] = {
      {"pltl-tableau", "pltl-tableau: Cannot initialize GUI.\n"},
      {"./pltl-tableau", "pltl-tableau: Cannot initialize GUI.\n"},
      {"/usr/local/bin/tool", "tool: Cannot initialize GUI.\n"},
      {"a/b/", ": Cannot initialize GUI.\n"},
      {"", ": Cannot initialize GUI.\n"},
      {nullptr, ": Cannot initialize GUI.\n"},
  };
  for (const auto& [argv0, line] : cases)
    EXPECT_EQ(cannotInitializeLine(argv0), line) << (argv0 ? argv0 : "(null)");
}

}  // namespace
}  // namespace pltl
