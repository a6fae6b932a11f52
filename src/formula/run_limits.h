#pragma once
// What may stop a run: its bounds, its time and the user's cancel. One object goes through every
// phase of a run (reading the Set, collecting eventualities, building the root, walking), and each
// phase polls it often enough that a run stops within a small fraction of a second.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace pltl {

// A branch that postpones an eventuality for ever can deepen its until formula by a level per
// state; the recursive functions over formulas must not run out of stack.
inline constexpr std::uint32_t kMaxFormulaDepth = 3000;

enum class StopReason : std::uint8_t {
  none,
  cancelled,    // the cancel flag was set
  timeBound,    // the run's time was up
  nodeBound,    // one more node would pass the node bound
  memoryBound,  // the walk would hold more memory than its bound
  depthBound,   // a formula grew deeper than its bound
  outOfMemory,  // an allocation failed
};

// The phases of a run, in order.
enum class RunPhase : std::uint8_t {
  starting,
  reading,   // the Set's lines into formulas
  building,  // the root of the tableau, with the eventualities of the Set
  walking,   // the tableau, node by node
};

// Made for one run and handed to each of its phases: not to be copied.
class RunLimits {
 public:
  RunLimits() = default;
  RunLimits(const RunLimits&) = delete;
  RunLimits& operator=(const RunLimits&) = delete;

  using Clock = std::chrono::steady_clock;
  static constexpr std::uint64_t kUnbounded = std::numeric_limits<std::uint64_t>::max();

  // Tableau nodes created.
  std::uint64_t maxNodes = kUnbounded;
  // Bytes the walk's branches hold at once, as the walk estimates them from the nodes and the node
  // formulas it holds: nodes can hold thousands of formulas, so neither count alone bounds memory.
  std::uint64_t maxMemory = kUnbounded;
  std::uint32_t maxFormulaDepth = kMaxFormulaDepth;
  // May be set from another thread.
  const std::atomic<bool>* cancel = nullptr;
  // Called on the running thread with the nodes so far, every progressEvery nodes.
  std::function<void(std::uint64_t nodes)> progress;
  std::uint64_t progressEvery = 4096;

  // The run ends at the latest this long from now.
  void setTimeLimit(Clock::duration d) {
    timeLimit_ = d;
    deadline_ = Clock::now() + d;
  }
  std::optional<Clock::duration> timeLimit() const { return timeLimit_; }

  // Whether the run must stop: an earlier stop, the cancel flag or the time. Cheap enough for
  // every step of a walk over formulas: the clock is read only every few calls.
  bool stopped() {
    if (reason_ != StopReason::none) return true;
    if (cancel && cancel->load(std::memory_order_relaxed)) return stop(StopReason::cancelled);
    if (deadline_ && --untilClock_ == 0) {
      untilClock_ = kCallsPerClockRead;
      if (Clock::now() >= *deadline_) return stop(StopReason::timeBound);
    }
    return false;
  }

  // Records why the run stops (the first reason stays); always true.
  bool stop(StopReason r) {
    if (reason_ == StopReason::none) reason_ = r;
    return true;
  }
  StopReason reason() const { return reason_; }

  // Where the run is; readable from any thread.
  void enter(RunPhase p) { phase_.store(p, std::memory_order_relaxed); }
  RunPhase phase() const { return phase_.load(std::memory_order_relaxed); }

  // Counts n new nodes unless that would pass the node bound, which then stops the run.
  bool addNodes(std::uint64_t n) {
    if (n > maxNodes - nodes_) return !stop(StopReason::nodeBound);
    const std::uint64_t before = nodes_;
    nodes_ += n;
    if (progress && nodes_ / progressEvery != before / progressEvery) progress(nodes_);
    return true;
  }
  std::uint64_t nodes() const { return nodes_; }

 private:
  static constexpr unsigned kCallsPerClockRead = 64;
  std::optional<Clock::time_point> deadline_;
  std::optional<Clock::duration> timeLimit_;
  unsigned untilClock_ = 1;
  StopReason reason_ = StopReason::none;
  std::uint64_t nodes_ = 0;
  std::atomic<RunPhase> phase_{RunPhase::starting};
};

}  // namespace pltl
