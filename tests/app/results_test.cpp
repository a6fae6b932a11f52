/*
 * Checks the texts of the two test buttons and of the set-results tool that prints them. Whole
 * sets give exact texts for a model, for unsatisfiability or for a branch count. Runs stopped by a
 * node bound or a cancel give a "No answer" text, and for the count the branches counted so far. A
 * set with an unparsable line gives that line's number instead of a text. The tool runs through
 * the shell on a temporary input file, and its exit status tells an answer (0), no answer (3), a
 * parsing error (2) and refused arguments (1).
 */
#include "app/results.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>

namespace pltl {
namespace {

// Flattens a ResultText so that one EXPECT_EQ can compare either kind: a string as it is, an
// unparsable line as a marker holding its number.
std::string text(const ResultText& r) {
  if (auto* s = std::get_if<std::string>(&r)) return *s;
  return "(unparsable line " + std::to_string(std::get<UnparsableLine>(r).number) + ")";
}

// counted(2, 1) gives "The tableau for Set has:\n\t2 open branches and\n\t1 closed branches.
// \n\n", with a space before the blank line.
std::string counted(int open, int closed) {
  return "The tableau for Set has:\n\t" + std::to_string(open) + " open branches and\n\t" +
         std::to_string(closed) + " closed branches. \n\n";
}

const char* const kModel = "This is a model of Set:\n\n";

TEST(Results, WholeSetsGiveExactlyTheInsertedTexts) {
  struct Case {
    const char* set;
    std::string test;
    std::string count;
  };
  // Model texts list numbered states and the state where the cycle starts; some end with one more
  // newline than others, as each expected string shows. The empty set has one open branch and a
  // one-state model.
  const Case cases[] = {
      {"", std::string(kModel) + "State 0:{  }\nCycle starts at the state 0\n\n", counted(1, 0)},
      {"  a\n",
       std::string(kModel) + "State 0:{ a }\nState 1:{  }\nCycle starts at the state 1\n\n",
       counted(1, 0)},
      {"  G a\n", std::string(kModel) + "State 0:{ a }\nCycle starts at the state 0\n\n\n",
       counted(1, 0)},
      {"  a U ( G b )\n", std::string(kModel) + "State 0:{ b }\nCycle starts at the state 0\n\n\n",
       counted(2, 1)},
      {"  ( G ( F p ) ) -> ( F ( G p ) )\n",
       std::string(kModel) + "State 0:{ - p }\nCycle starts at the state 0\n\n\n", counted(4, 2)},
      {"  G b\n  X ( F b )\n  F b\n",
       std::string(kModel) + "State 0:{ b }\nCycle starts at the state 0\n\n\n", counted(1, 1)},
      {"  a\n  - a\n", "Set is Unsatisfiable\n\n", counted(0, 1)},
      {"  - TRUE\n", "Set is Unsatisfiable\n\n", counted(0, 1)},
      {"  TRUE -> c\n  - c\n", "Set is Unsatisfiable\n\n", counted(0, 2)},
      {"  a | b\n  a | b\n",
       std::string(kModel) + "State 0:{ a }\nState 1:{  }\nCycle starts at the state 1\n\n",
       counted(2, 0)},  // a formula on two lines counts once
      {"  X ( G ( G ( a & c ) ) )\n",
       std::string(kModel) + "State 0:{  }\nState 1:{ a, c }\nCycle starts at the state 1\n\n\n",
       counted(1, 0)},
      {"  X ( F ( F p ) )\n  X ( - p )\n",
       std::string(kModel) + "State 0:{  }\nState 1:{ - p }\nState 2:{ p }\nState 3:{  }\n"
                             "Cycle starts at the state 3\n\n",
       counted(1, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(satisfiabilityTestText(c.set)), c.test) << c.set;
    EXPECT_EQ(text(branchCounterText(c.set)), c.count) << c.set;
  }
}

// The search postpones NOT (G a) for ever on this Set.
const char* const kEndless = "- (G (- (G a)))\nX (G (- (G a)))\n- (G (G b))\n";

TEST(Results, WalksStoppedByALimitSaySoAndGiveTheCountsSoFar) {
  RunLimits bound;
  // A bound of 300 nodes stops the endless search with the exact count; the branch counter's text
  // is checked only by its start, its "; so far" and its end.
  bound.maxNodes = 300;
  EXPECT_EQ(text(satisfiabilityTestText(kEndless, bound)),
            "No answer: the search reached its node bound after 300 tableau nodes.\n\n");
  RunLimits countBound;
  countBound.maxNodes = 300;
  const std::string c = text(branchCounterText(kEndless, countBound));
  EXPECT_TRUE(c.starts_with("No answer: the count reached its node bound after 300")) << c;
  EXPECT_TRUE(c.ends_with(" closed branches.\n\n")) << c;
  EXPECT_NE(c.find("; so far\n\t"), std::string::npos) << c;

  // Cancel is already set when each run starts, so both walks stop after 0 tableau nodes, and the
  // count reports 0 open and 0 closed branches.
  std::atomic<bool> cancel{true};
  RunLimits cancelled;
  cancelled.cancel = &cancel;
  EXPECT_EQ(text(satisfiabilityTestText("a\n", cancelled)),
            "No answer: the search was cancelled after 0 tableau nodes.\n\n");
  RunLimits cancelledCount;
  cancelledCount.cancel = &cancel;
  EXPECT_EQ(text(branchCounterText("a | b\n", cancelledCount)),
            "No answer: the count was cancelled after 0 tableau nodes; so far\n\t0 open branches "
            "and\n\t0 closed branches.\n\n");
}

TEST(Results, ALineWithoutAParseGivesNoText) {
  // The refused line is the empty second one, numbered from 1.
  EXPECT_EQ(text(satisfiabilityTestText("a\n\nb\n")), "(unparsable line 2)");
  EXPECT_EQ(text(branchCounterText("(a\n")), "(unparsable line 1)");
  EXPECT_EQ(parsingErrorText(UnparsableLine{3}), "PARSING ERROR ON SET LINE 3");
}

struct ToolRun {
  std::string out;
  // Stays -1 when the shell cannot be started or does not exit normally.
  int status;
};

// Runs the tool through the shell, after `before` (such as a ulimit) when given; `out` takes its
// standard error too when asked.
ToolRun runTool(const std::string& args, const std::string& input, const std::string& before = "",
                bool withErrors = false) {
  // Tests run side by side, each in a process of its own.
  static int runs = 0;
  // The process id and a counter within the process keep input file names apart, both between
  // tests running side by side and between calls in one test.
  const std::string in = testing::TempDir() + "set-results-input-" + std::to_string(getpid()) +
                         "-" + std::to_string(++runs) + ".txt";
  std::ofstream(in) << input;
  // With `before`, the tool runs only if that command succeeds, in the same shell, so that a
  // ulimit applies to the tool.
  const std::string command = (before.empty() ? "" : before + " && ") + PLTL_SET_RESULTS + " " +
                              args + " < " + in + (withErrors ? " 2>&1" : "");
  FILE* p = popen(command.c_str(), "r");
  ToolRun r{"", -1};
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  // pclose gives the shell's wait status; a shell ended by a signal gives -1.
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::remove(in.c_str());
  return r;
}

TEST(SetResultsTool, PrintsTheTextsAndSaysByItsStatusWhatItGave) {
  ToolRun model = runTool("", "  G a\n");
  EXPECT_EQ(model.out, std::string(kModel) + "State 0:{ a }\nCycle starts at the state 0\n\n\n");
  EXPECT_EQ(model.status, 0);

  ToolRun count = runTool("--count", "  a U ( G b )\n");
  EXPECT_EQ(count.out, counted(2, 1));
  EXPECT_EQ(count.status, 0);

  // Reaching the node bound gives status 3 even though a text is printed.
  ToolRun none = runTool("--max-nodes 300", kEndless);
  EXPECT_EQ(none.out, "No answer: the search reached its node bound after 300 tableau nodes.\n\n");
  EXPECT_EQ(none.status, 3);

  ToolRun bad = runTool("--count", "a\n&\n");
  EXPECT_EQ(bad.out, "PARSING ERROR ON SET LINE 2\n");
  EXPECT_EQ(bad.status, 2);
}

TEST(SetResultsTool, TakesOnlyWholeNumbersItCanRead) {
  // A negative or zero value, hex, trailing letters, a leading space, 2^64, a fraction, more than
  // 10^9 seconds, a missing value and an unknown option must each end with status 1 and no model.
  const char* const refused[] = {
      "--max-nodes -1",    "--max-nodes 12abc",      "--max-nodes 0x10",
      "--max-nodes 0",     "--max-nodes ' 5'",       "--max-nodes 18446744073709551616",
      "--max-seconds 0",   "--max-seconds 1.5",      "--max-seconds 1000000001",
      "--max-nodes",       "--count --max-seconds",  "--bound 5",
  };
  for (const char* args : refused) {
    ToolRun r = runTool(args, "  a\n", "", true);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_EQ(r.out.find("This is a model"), std::string::npos) << args;
  }
  // The message names the value it could not take.
  EXPECT_NE(runTool("--max-nodes 0x10", "  a\n", "", true).out.find("'0x10'"), std::string::npos);
  EXPECT_NE(runTool("--max-nodes 18446744073709551616", "  a\n", "", true)
                .out.find("'18446744073709551616'"),
            std::string::npos);

  // The largest values taken are 2^64 - 1 nodes and 10^9 seconds; "007" is read as seven.
  for (const char* args : {"--max-nodes 18446744073709551615", "--max-seconds 1000000000",
                           "--max-nodes 007 --max-seconds 5"})
    EXPECT_EQ(runTool(args, "  a\n").status, 0) << args;
  // With a bound of one, the text says "node" rather than "nodes".
  ToolRun one = runTool("--max-nodes 1", kEndless);
  EXPECT_EQ(one.out, "No answer: the search reached its node bound after 1 tableau node.\n\n");
}

TEST(SetResultsTool, StopsAtItsTimeBound) {
  // kEndless never ends on its own, so only the one-second bound can stop this run.
  ToolRun r = runTool("--max-seconds 1", kEndless);
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(r.out.starts_with("No answer: the search reached its time bound of 1 second after "))
      << r.out;
}

// The formula nests 999 brackets deep; the run's stack is the program's, whatever the shell's.
TEST(SetResultsTool, DeepSetsNeedNoMoreStackThanTheShellGives) {
  std::string set = "a & b";
  // Each pass wraps the formula in another pair of brackets after "a &".
  for (int i = 0; i < 998; ++i) set = "a & ( " + set + " )";
  // ulimit -s 1024 caps the shell's stack at 1024 KB; the run must still end with status 0 and a
  // model holding a and b in state 0.
  ToolRun r = runTool("", "  " + set + "\n", "ulimit -s 1024");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("This is a model of Set:\n\nState 0:{ a, b }")) << r.out;
}

// A formula of a million operators takes far more memory to read than the address space allows
// here: the allocation that fails ends the run with a text that says so, not the program.
TEST(SetResultsTool, RunningOutOfMemoryEndsTheRunNotTheProgram) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#else
  std::string big = "a & b";
  // Each of the 20 doublings joins two copies with one more "&", so the formula ends with 2^21 - 1
  // of them.
  for (int i = 0; i < 20; ++i) big = "( " + big + " ) & ( " + big + " )";
  big.insert(0, "  ");
  for (const char* args : {"", "--count"}) {
    // ulimit -v 600000 caps the address space at 600000 KB; both the search and the count must end
    // with status 3 and a text saying they ran out of memory before any tableau node.
    ToolRun r = runTool(args, big + "\n", "ulimit -v 600000");
    EXPECT_EQ(r.status, 3) << args;
    EXPECT_TRUE(r.out.find(" ran out of memory after 0 tableau nodes") != std::string::npos)
        << r.out;
  }
#endif
}

}  // namespace
}  // namespace pltl
