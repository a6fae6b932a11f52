/*
 * Turns a Set text into the Results view's text for both test buttons. read parses the Set under
 * the same RunLimits that the walk then uses. It returns an UnparsableLine unchanged and turns a
 * stop during reading, or a bad_alloc, into a "No answer" text. The walk lambdas then give a
 * model, an unsatisfiable verdict or branch counts, or a No answer text naming the stop reason and
 * the node count.
 */
#include "app/results.h"

#include <new>
#include <optional>

#include "tableau/model_text.h"
#include "tableau/walk.h"

namespace pltl {
namespace {

std::string nodesText(std::uint64_t n) {
  // Singular only for exactly 1, so 0 reads "0 tableau nodes".
  return std::to_string(n) + (n == 1 ? " tableau node" : " tableau nodes");
}

std::string whyStopped(const RunLimits& limits) {
  switch (limits.reason()) {
    case StopReason::cancelled: return "was cancelled";
    case StopReason::timeBound: {
      // Rounds up to whole seconds, so a 1500 ms limit reads "2 seconds" and a 1 s limit reads "1
      // second".
      const auto s = std::chrono::ceil<std::chrono::seconds>(limits.timeLimit().value()).count();
      return "reached its time bound of " + std::to_string(s) + (s == 1 ? " second" : " seconds");
    }
    case StopReason::nodeBound: return "reached its node bound";
    case StopReason::memoryBound: return "reached its memory bound";
    case StopReason::depthBound: return "reached its formula depth bound";
    case StopReason::outOfMemory: return "ran out of memory";
    case StopReason::none: break;
  }
  return "stopped";
}

std::string countsText(const BranchCount& c) {
  return std::to_string(c.openCount) + " open branches and\n\t" + std::to_string(c.closedCount) +
         " closed branches";
}

enum class Walk { search, count };

// "No answer: the search was cancelled after 12 tableau nodes.\n\n"; the count adds its counts
// so far.
std::string noAnswer(Walk walk, const RunLimits& limits, const BranchCount& soFar = {}) {
  std::string text = std::string("No answer: the ") + (walk == Walk::search ? "search" : "count") +
                     " " + whyStopped(limits) + " after " + nodesText(limits.nodes());
  if (walk == Walk::count) text += "; so far\n\t" + countsText(soFar);
  return text + ".\n\n";
}

// The reading of the Set, then the run; a failed allocation anywhere ends it like a bound.
template <class Run>
ResultText read(std::string_view setText, RunLimits& limits, Walk walk, Run&& run) {
  try {
    SetReading set = setFromText(setText, &limits);
    // The reading polls the same limits, so a cancel or a bound during parsing ends the run before
    // any walk, with no counts.
    if (limits.stopped()) return noAnswer(walk, limits);
    if (auto* bad = std::get_if<UnparsableLine>(&set)) return *bad;
    return run(std::get<FormulaSet>(set));
  } catch (const std::bad_alloc&) {
    // Recording outOfMemory makes whyStopped report "ran out of memory" along with the nodes
    // counted so far.
    limits.stop(StopReason::outOfMemory);
    return noAnswer(walk, limits);
  }
}

}  // namespace

void setWindowBounds(RunLimits& limits, std::optional<std::chrono::seconds> time) {
  // With no time given, no time limit is set; the memory bound is set in every case.
  if (time) limits.setTimeLimit(*time);
  limits.maxMemory = kWindowMemoryBound;
}

ResultText satisfiabilityTestText(std::string_view setText, RunLimits& limits) {
  return read(setText, limits, Walk::search, [&](const FormulaSet& set) -> std::string {
    ModelSearch search = modelsOf(set, &limits);
    if (std::optional<Branch> model = search.next())
      return "This is a model of Set:\n\n" + showModel(*model) + "\n\n";
    // No model plus a stop reason means the search was cut short, so the Set cannot be called
    // unsatisfiable.
    if (search.end() != StopReason::none) return noAnswer(Walk::search, limits);
    return "Set is Unsatisfiable\n\n";
  });
}

ResultText branchCounterText(std::string_view setText, RunLimits& limits) {
  return read(setText, limits, Walk::count, [&](const FormulaSet& set) -> std::string {
    const CountResult r = branchCount(set, &limits);
    if (r.end != StopReason::none) return noAnswer(Walk::count, limits, r.count);
    return "The tableau for Set has:\n\t" + countsText(r.count) + ". \n\n";
  });
}

ResultText satisfiabilityTestText(std::string_view setText) {
  RunLimits none;
  return satisfiabilityTestText(setText, none);
}

ResultText branchCounterText(std::string_view setText) {
  RunLimits none;
  return branchCounterText(setText, none);
}

std::string parsingErrorText(const UnparsableLine& line) {
  return "PARSING ERROR ON SET LINE " + std::to_string(line.number);
}

}  // namespace pltl
