#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/engine_thread.h"
#include "app/results.h"
#include "formula/grammar.h"
#include "formula/printer.h"
#include "tableau/model_text.h"
#include "tableau/walk.h"

namespace pltl {
namespace {

FormulaSet setOf(const std::string& text) { return std::get<FormulaSet>(setFromText(text)); }

// n lines a | b, c | d, ...: 2^n branches, all open.
void BM_CounterOnDisjunctions(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i)
    text += std::string(1, static_cast<char>('a' + 2 * i)) + " | " +
            std::string(1, static_cast<char>('a' + 2 * i + 1)) + "\n";
  const FormulaSet s = setOf(text);
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    const CountResult r = branchCount(s);
    benchmark::DoNotOptimize(r.count.openCount);
    nodes += r.nodes;
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["branches"] = static_cast<double>(std::uint64_t{1} << state.range(0));
}
BENCHMARK(BM_CounterOnDisjunctions)->Arg(8)->Arg(12)->Arg(13)->Unit(benchmark::kMillisecond);

// A binary counter over n atoms that must count up to all ones: a model of 2^n states.
std::string binaryCounter(int n) {
  std::string text, all, carry;
  for (int i = 0; i < n; ++i) {
    const std::string v(1, static_cast<char>('a' + i));
    text += "- " + v + "\n";
    if (i == 0)
      text += "G (a <-> (X (- a)))\n";
    else
      text += "G ((X " + v + ") <-> (- (" + v + " <-> " + carry + ")))\n";
    carry = i == 0 ? v : "(" + carry + " & " + v + ")";
  }
  return text + "F " + carry + "\n";
}

void BM_SearchBinaryCounter(benchmark::State& state) {
  const FormulaSet s = setOf(binaryCounter(static_cast<int>(state.range(0))));
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    ModelSearch search = modelsOf(s);
    auto m = search.next();
    if (!m) state.SkipWithError("no model");
    nodes += search.nodes();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchBinaryCounter)->Arg(4)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

// A Set whose search postpones an eventuality for ever: raw walking speed to the node bound,
// with ever longer branches.
void BM_SearchToItsBound(benchmark::State& state) {
  const FormulaSet s = setOf("- (G (- (G a)))\nX (G (- (G a)))\n- (G (G b))\n");
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    RunLimits limits;
    limits.maxNodes = static_cast<std::uint64_t>(state.range(0));
    ModelSearch search = modelsOf(s, &limits);
    benchmark::DoNotOptimize(search.next());
    nodes += search.nodes();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchToItsBound)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

std::string readSet(const std::string& name) {
  std::ifstream in(std::string(PLTL_BENCH_SETS) + "/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const char* const kLargeSet = "alaska/lift__lift_b_f_l__lift_b_f_l_16.pltl.txt";

void BM_ParseAndPrintLargeFormula(benchmark::State& state) {
  const std::string text = readSet(kLargeSet);
  if (text.empty()) return state.SkipWithError("benchmark Set not found");
  for (auto _ : state) {
    auto f = parseFormula(text);
    benchmark::DoNotOptimize(show(*f));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndPrintLargeFormula)->Unit(benchmark::kMicrosecond);

// Real Sets, through the function the Satisfiability Test button calls, with the window's bounds
// of memory and formula depth and, where they have no answer, a bound of a million nodes.
void BM_RealSet(benchmark::State& state, const char* name, bool count) {
  const std::string text = readSet(name);
  if (text.empty()) return state.SkipWithError("benchmark Set not found");
  for (auto _ : state) {
    RunLimits limits;
    setWindowBounds(limits, std::nullopt);
    limits.maxNodes = 1'000'000;
    auto r = count ? branchCounterText(text, limits) : satisfiabilityTestText(text, limits);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_CAPTURE(BM_RealSet, rozier_counter8, "rozier/counter__counter__counter8.pltl.txt", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealSet, alaska_lift_f_2, "alaska/lift__lift_f__lift_f_2.pltl.txt", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealSet, trp_N5y_18, "trp/N5y__18__pltl-5-0-18-3-0-200006.pltl.txt", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealSet, acacia_demo_v3_cl_6,
                  "acacia/demo-v3__demo-v3_cl__demo-v3_cl_6.pltl.txt", true)
    ->Unit(benchmark::kMillisecond);
// No answer: the walk runs to the bound of a million nodes.
BENCHMARK_CAPTURE(BM_RealSet, trp_N5y_40_to_bound, "trp/N5y__40__pltl-5-0-40-3-0-200000.pltl.txt",
                  false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace pltl

// On the engine's stack, as the programs run their engine: some series nest formulas far deeper
// than a Set can.
int main(int argc, char** argv) {
  pltl::freeBlocksAsTheyGo();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  pltl::onEngineStack([] { benchmark::RunSpecifiedBenchmarks(); });
  benchmark::Shutdown();
  return 0;
}
