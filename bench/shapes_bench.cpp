// The deep Sets of the tests through both test buttons' work with the window's bounds of memory
// and formula depth. The walks whose tableau is too large to finish stop at a node bound here
// instead of the window's minute.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/deep_shapes.h"
#include "app/results.h"
#include "heap_watch.h"

namespace pltl {
namespace {

constexpr std::uint64_t kNodeBound = 200000;

void BM_DeepShape(benchmark::State& state, const std::string& set, bool count) {
  double peak = 0;
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    HeapWatch heap;
    RunLimits limits;
    setWindowBounds(limits, std::nullopt);
    limits.maxNodes = kNodeBound;
    limits.progress = [&](std::uint64_t) { heap.sample(); };
    benchmark::DoNotOptimize(count ? branchCounterText(set, limits)
                                   : satisfiabilityTestText(set, limits));
    nodes = limits.nodes();
    peak = std::max(peak, heap.peakMb());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["peak MB"] = peak;
}

const bool registered = [] {
  for (const Shape& s : deepShapes())
    for (bool count : {false, true})
      benchmark::RegisterBenchmark(("BM_DeepShape/" + s.name + (count ? "/count" : "/search")).c_str(),
                                   BM_DeepShape, s.set, count)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  return true;
}();

}  // namespace
}  // namespace pltl
