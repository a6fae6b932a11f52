// The handlers' logic without a display: the load check, the runs of the test buttons and the
// message label after a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/handlers.h"

namespace pltl {
namespace {

using namespace std::string_literals;

TEST(LoadableSetFile, EveryLineNeedsAParse) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"  a & b\n  - c\n", true},
      {"  a b", true},                   // the rest of a line is not looked at
      {"  a\n \t\n\n", true},            // trailing blank lines are no lines
      {"a\n\t\n", true},
      {"  a \xc3\xa9\n", true},          // UTF-8 after the formula
      {"\n", false},                     // its one line is empty
      {"  a\n\n  b\n", false},           // an empty middle line
      {"\n  a\n", false},
      {"   \n  a\n", false},             // a first line of blanks
      {"  a\n\tb\n", false},             // a tab is not skipped
      {"a\r\n\r\n", false},              // its line "\r"
      {"  a\n  (a)\n", false},
  };
  for (const auto& [contents, loadable] : cases)
    EXPECT_EQ(isLoadableSetFile(contents), loadable) << "'" << contents << "'";
}

TEST(LoadableSetFile, OnlyTextATextBufferTakes) {
  const std::string cases[] = {
      "  a\n\xff\n",                  // not UTF-8
      "  a \xff\n",                   // not UTF-8, even after a formula
      "  a \xc3\n",                   // a cut multi-byte sequence
      "  a \xc0\xaf\n",               // an overlong form
      "  a \xed\xa0\x80\n",           // a surrogate
      "  a\0\n"s,                     // NUL
      "  a\n\0"s,                     // NUL in the dropped trailing part
  };
  for (const std::string& contents : cases) {
    EXPECT_FALSE(isBufferText(contents)) << testing::PrintToString(contents);
    EXPECT_FALSE(isLoadableSetFile(contents)) << testing::PrintToString(contents);
  }
  EXPECT_TRUE(isBufferText(""));
  EXPECT_TRUE(isBufferText("\t\xe2\x80\x9c\xf0\x9f\x98\x80\r\n"));
}

TEST(RunSetTest, ResultTextsAndRefusedLines) {
  EXPECT_EQ(runSetTest(SetTest::branchCounter, "").results,
            "The tableau for Set has:\n\t1 open branches and\n\t0 closed branches. \n\n");
  EXPECT_EQ(runSetTest(SetTest::satisfiability, "  a\n  - a\n").results,
            "Set is Unsatisfiable\n\n");
  const SetTestOutcome model = runSetTest(SetTest::satisfiability, "  a & b\n");
  EXPECT_TRUE(model.results.starts_with("This is a model of Set:\n\n")) << model.results;
  EXPECT_EQ(model.unparsableLine, std::nullopt);

  const struct {
    const char* set;
    std::size_t line;
  } refused[] = {{"  a\n\n  b\n", 2}, {"\tb\n", 1}, {"  a\n  b\n  A\n", 3}, {"\n", 1}};
  for (const auto& c : refused)
    for (SetTest test : {SetTest::satisfiability, SetTest::branchCounter}) {
      const SetTestOutcome outcome = runSetTest(test, c.set);
      EXPECT_EQ(outcome.unparsableLine, c.line) << "'" << c.set << "'";
      EXPECT_EQ(outcome.results, "") << "'" << c.set << "'";
    }
}

// 26 disjunctions: 2^26 branches, far more than a run gets through before its time bound.
std::string manyBranches() {
  std::string set;
  for (char c = 'a'; c <= 'z'; ++c) set += "  "s + c + " | " + char('a' + (c - 'a' + 13) % 26) + "\n";
  return set;
}

TEST(RunSetTest, ReportsProgressAndStopsWhenCancelled) {
  std::atomic<bool> cancel{false};
  std::vector<std::uint64_t> seen;
  const SetTestOutcome outcome =
      runSetTest(SetTest::branchCounter, manyBranches(), &cancel, [&](std::uint64_t nodes) {
        seen.push_back(nodes);
        if (seen.size() == 3) cancel = true;  // as the progress dialog's Cancel would
      });
  ASSERT_GE(seen.size(), 3u);
  EXPECT_GT(seen.front(), 0u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(outcome.results.starts_with("No answer: ")) << outcome.results;
  EXPECT_NE(outcome.results.find("cancelled"), std::string::npos) << outcome.results;
  EXPECT_EQ(outcome.unparsableLine, std::nullopt);
}

TEST(MessageAfterSetTest, OnlyASetLineMessageIsCleared) {
  const SetTestOutcome read{"Set is Unsatisfiable\n\n", std::nullopt};
  const SetTestOutcome refused{"", 4};
  const struct {
    const char* before;
    const SetTestOutcome& outcome;
    const char* after;
  } cases[] = {
      {" ", refused, "PARSING ERROR ON SET LINE 4"},
      {"PARSING ERROR", refused, "PARSING ERROR ON SET LINE 4"},
      {"PARSING ERROR ON SET LINE 12", refused, "PARSING ERROR ON SET LINE 4"},
      {"PARSING ERROR ON SET LINE 12", read, ""},
      {"PARSING ERROR ON SET LINE 1", read, ""},
      {"PARSING ERROR", read, "PARSING ERROR"},
      {"PARSING ERROR ON FILE", read, "PARSING ERROR ON FILE"},
      {" ", read, " "},
      {"", read, ""},
      {"PARSING ERROR ON SET LINE ", read, "PARSING ERROR ON SET LINE "},
      {"PARSING ERROR ON SET LINE 2x", read, "PARSING ERROR ON SET LINE 2x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(messageAfterSetTest(c.before, c.outcome), c.after) << "'" << c.before << "'";
}

}  // namespace
}  // namespace pltl
