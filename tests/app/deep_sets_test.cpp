// Sets of formulas nested as deep as the parser allows, through both test buttons' work at the
// window's bounds: each run ends with an answer or a "No answer: " text, within a few hundred MB,
// and stops within a fraction of a second of a cancel in whichever phase it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/engine_thread.h"
#include "app/results.h"
#include "deep_shapes.h"

extern char** environ;

namespace pltl {
namespace {

bool endsAsAButtonText(const std::string& out) {
  for (const char* start : {"This is a model of Set:\n\n", "Set is Unsatisfiable\n\n",
                            "The tableau for Set has:\n\t", "No answer: the "})
    if (out.starts_with(start)) return true;
  return false;
}

struct Finished {
  int status = -1;
  long maxRssKb = 0;
  std::string out;
};

// The set-results tool on each input, a few at a time, each with the window's bounds.
std::vector<Finished> runAll(const std::vector<std::pair<std::string, std::string>>& runs,
                             std::size_t atOnce) {
  std::vector<Finished> done(runs.size());
  std::map<pid_t, std::size_t> running;
  const std::string dir = testing::TempDir();
  auto outPath = [&](std::size_t i) { return dir + "deep-set-" + std::to_string(i) + ".out"; };
  auto collectOne = [&] {
    int status = 0;
    rusage usage{};
    const pid_t pid = wait4(-1, &status, 0, &usage);
    if (pid <= 0) return;
    const std::size_t i = running.at(pid);
    running.erase(pid);
    done[i].status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    done[i].maxRssKb = usage.ru_maxrss;
    std::stringstream text;
    text << std::ifstream(outPath(i)).rdbuf();
    done[i].out = text.str();
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    while (running.size() >= atOnce) collectOne();
    const std::string in = dir + "deep-set-" + std::to_string(i) + ".in";
    std::ofstream(in) << runs[i].second;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath(i).c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string tool = PLTL_SET_RESULTS, args = runs[i].first;
    std::vector<char*> argv{tool.data()};
    if (!args.empty()) argv.push_back(args.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawn(&pid, tool.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(err, 0);
    if (err == 0) running.emplace(pid, i);
  }
  while (!running.empty()) collectOne();
  return done;
}

// Both tests on every shape with the window's bounds; those whose tableau is too large to walk
// stop at a bound, here the minute of the time bound, so they run side by side.
TEST(DeepSets, EveryShapeEndsWithinTheWindowsBounds) {
  std::vector<std::pair<std::string, std::string>> runs;
  std::vector<std::string> names;
  for (const Shape& s : deepShapes())
    for (const char* args : {"", "--count"}) {
      runs.emplace_back(args, s.set);
      names.push_back(s.name + " " + args);
    }
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool kSanitized = true;  // its memory is several times larger, and not the program's
#else
  constexpr bool kSanitized = false;
#endif
  const std::vector<Finished> done = runAll(runs, kSanitized ? 4 : 8);
  for (std::size_t i = 0; i < done.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(done[i].status == 0 || done[i].status == 3) << done[i].status;
    EXPECT_TRUE(endsAsAButtonText(done[i].out)) << done[i].out.substr(0, 200);
    if (!kSanitized) {
      EXPECT_LT(done[i].maxRssKb, 700 * 1024);
    }
  }
}

// A run on an engine thread, cancelled from this thread as soon as it enters `phase`.
struct CancelledRun {
  bool caught = false;  // the run was in the phase when cancelled
  double secondsToStop = 0;
  std::string text;
};

CancelledRun cancelIn(bool count, const std::string& set, RunPhase phase) {
  std::atomic<bool> cancel{false}, over{false};
  RunLimits limits;
  setWindowBounds(limits);
  limits.cancel = &cancel;
  CancelledRun r;
  EngineThread worker([&] {
    ResultText t = count ? branchCounterText(set, limits) : satisfiabilityTestText(set, limits);
    if (auto* s = std::get_if<std::string>(&t)) r.text = *s;
    over = true;
  });
  while (!over && limits.phase() < phase) {
  }
  r.caught = !over && limits.phase() == phase;
  const auto cancelled = std::chrono::steady_clock::now();
  cancel = true;
  worker.join();
  r.secondsToStop =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - cancelled).count();
  return r;
}

TEST(DeepSets, ACancelStopsEveryPhaseAtOnce) {
  std::vector<Shape> shapes = deepShapes();
  // Sets that take long to read: one line of a hundred thousand operators, and many short lines.
  std::string wide = "a & b", many;
  for (int i = 0; i < 15; ++i) wide = binaryText(wide, "|", wide);
  for (int i = 0; i < 100000; ++i) many += "  ( F a ) U ( b & ( X c ) )\n";
  shapes.push_back({"one long line", "  " + wide + "\n"});
  shapes.push_back({"many lines", many});

  std::map<RunPhase, int> caught;
  for (const Shape& s : shapes)
    for (bool count : {false, true})
      for (RunPhase phase : {RunPhase::reading, RunPhase::building, RunPhase::walking}) {
        SCOPED_TRACE(s.name + (count ? " counted" : " searched") + " phase " +
                     std::to_string(static_cast<int>(phase)));
        const CancelledRun r = cancelIn(count, s.set, phase);
        EXPECT_LT(r.secondsToStop, 0.2);
        if (!r.caught) continue;
        ++caught[phase];
        // The run may have ended on its own between the phase and the cancel.
        if (r.text.starts_with("No answer: ")) {
          EXPECT_NE(r.text.find(" was cancelled after "), std::string::npos) << r.text;
        } else {
          EXPECT_TRUE(endsAsAButtonText(r.text)) << r.text.substr(0, 200);
        }
      }
  // Not one phase may have gone untested.
  for (RunPhase phase : {RunPhase::reading, RunPhase::building, RunPhase::walking})
    EXPECT_GT(caught[phase], 0) << static_cast<int>(phase);
}

}  // namespace
}  // namespace pltl
