// How the cost of each step grows with what it reads: run a series over sizes 10^2 .. 10^5 and
// look at the curve. A flat "per item" counter (ns per line, per level, per node) means linear
// growth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/results.h"
#include "formula/grammar.h"
#include "heap_watch.h"
#include "formula/settext.h"
#include "tableau/collectors.h"
#include "tableau/simplify.h"
#include "tableau/walk.h"

namespace pltl {
namespace {

void perItem(benchmark::State& state, const char* name, double items) {
  state.counters[name] = benchmark::Counter(items * static_cast<double>(state.iterations()),
                                            benchmark::Counter::kIsRate |
                                                benchmark::Counter::kInvert);
}

constexpr std::int64_t kSmallest = 100, kLargest = 100000;

// Two formulas with n blank lines between them: the first line without a parse is the second.
void BM_ReadBlankLines(benchmark::State& state) {
  const std::string text = "  a\n" + std::string(static_cast<std::size_t>(state.range(0)), '\n') +
                           "  b\n";
  for (auto _ : state) benchmark::DoNotOptimize(setFromText(text));
  perItem(state, "s/line", static_cast<double>(state.range(0)));
}
BENCHMARK(BM_ReadBlankLines)->RangeMultiplier(10)->Range(kSmallest, kLargest);

// n lines, each a formula of its own.
void BM_ReadFormulaLines(benchmark::State& state) {
  std::string text;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    text += "  ( F " + std::string(1, static_cast<char>('a' + i % 26)) + " ) U ( b & ( X c ) )\n";
  for (auto _ : state) benchmark::DoNotOptimize(setFromText(text));
  perItem(state, "s/line", static_cast<double>(state.range(0)));
}
BENCHMARK(BM_ReadFormulaLines)->RangeMultiplier(10)->Range(kSmallest, kLargest);

// One line of about n operators, nested no deeper than its logarithm.
void BM_ReadOneLongLine(benchmark::State& state) {
  std::string line = "a & b";
  std::int64_t operators = 1;
  while (operators < state.range(0)) {
    line = "( " + line + " ) | ( " + line + " )";
    operators = 2 * operators + 1;
  }
  for (auto _ : state) benchmark::DoNotOptimize(parseFormula(line));
  perItem(state, "s/operator", static_cast<double>(operators));
}
BENCHMARK(BM_ReadOneLongLine)->RangeMultiplier(10)->Range(kSmallest, kLargest);

// The eventualities of until formulas nested n deep, on the right: each second operand is
// collected in both polarities.
void BM_EventualitiesOfNestedUntil(benchmark::State& state) {
  Formula f = U(VAR('a'), VAR('b'));
  for (std::int64_t i = 1; i < state.range(0); ++i) f = U(VAR('a'), f);
  const FormulaList xs{f};
  for (auto _ : state) benchmark::DoNotOptimize(eventualitiesOf(xs));
  perItem(state, "s/level", static_cast<double>(state.range(0)));
}
BENCHMARK(BM_EventualitiesOfNestedUntil)->RangeMultiplier(10)->Range(kSmallest, kLargest);

// A formula of n distinct subformulas, each used twice by the one above it.
void BM_SimplifySharedSubformulas(benchmark::State& state) {
  Formula f = NOT(NOT(VAR('p')));
  for (std::int64_t i = 0; i < state.range(0); ++i) f = AND(f, X(f));
  for (auto _ : state) benchmark::DoNotOptimize(simplify(f));
  perItem(state, "s/level", static_cast<double>(state.range(0)));
}
BENCHMARK(BM_SimplifySharedSubformulas)->RangeMultiplier(10)->Range(kSmallest, kLargest);

// The branch counter along one branch that runs through the same few states for ever: n nodes,
// the branch almost as long. Flat time per node means the cost of a node does not depend on the
// length of its branch.
void branchDepthSeries(benchmark::State& state, const char* set) {
  const FormulaSet s = std::get<FormulaSet>(setFromText(set));
  double peakMb = 0;
  for (auto _ : state) {
    HeapWatch heap;
    RunLimits limits;
    limits.maxNodes = static_cast<std::uint64_t>(state.range(0));
    limits.progress = [&](std::uint64_t) { heap.sample(); };
    benchmark::DoNotOptimize(branchCount(s, &limits));
    peakMb = std::max(peakMb, heap.peakMb());
  }
  perItem(state, "s/node", static_cast<double>(state.range(0)));
  state.counters["peak MB"] = peakMb;
}
void BM_BranchDepth(benchmark::State& state) { branchDepthSeries(state, "G (X ((F (G b)) U a))"); }
BENCHMARK(BM_BranchDepth)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
// The same with an eventuality that looks two states ahead.
void BM_BranchDepthLookingAhead(benchmark::State& state) {
  branchDepthSeries(state, "G (X ((F (X (X (G b)))) U a))");
}
BENCHMARK(BM_BranchDepthLookingAhead)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

// F nested n deep with G (- a): the nodes of its first state hold up to n formulas and there are
// about n^2 / 2 of them, each costing time in its size.
void BM_NestedEventuallyAgainstAlways(benchmark::State& state) {
  Formula f = F(VAR('a'));
  for (std::int64_t i = 1; i < state.range(0); ++i) f = F(f);
  const FormulaSet s = mkSet(FormulaList{f, G(NOT(VAR('a')))});
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    RunLimits limits;
    ModelSearch search = modelsOf(s, &limits);
    benchmark::DoNotOptimize(search.next());
    nodes = search.nodes();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  perItem(state, "s/node", static_cast<double>(nodes));
}
BENCHMARK(BM_NestedEventuallyAgainstAlways)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pltl
