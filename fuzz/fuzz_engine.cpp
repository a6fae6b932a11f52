// Bytes as a Set, then both walks under a small node bound: where both ran to their end, the
// search finds a model exactly when the count finds an open branch.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formula/grammar.h"
#include "formula/run_limits.h"
#include "formula/settext.h"
#include "fuzz_common.h"
#include "tableau/model_text.h"
#include "tableau/walk.h"

namespace pltl::fuzz {
namespace {

// Small enough that an input runs in a few milliseconds, large enough that most small Sets end.
constexpr std::uint64_t kMaxNodes = 2000;
// Deep formulas make every node large: the time bound keeps those inputs short too. A run that
// goes on far past it is a phase that does not poll its limits, and libFuzzer's -timeout says so.
constexpr std::chrono::milliseconds kTimeBound{50};

// The limits of one phase or walk.
void bound(RunLimits& limits) {
  limits.maxNodes = kMaxNodes;
  limits.setTimeLimit(kTimeBound);
}

// The Set of the text; when a line has no parse, the Set of the lines that have one, so that a
// mutation that breaks one line still reaches the engine. None when the reading took too long.
std::optional<FormulaSet> setOf(std::string_view text) {
  RunLimits limits;
  bound(limits);
  SetReading reading = setFromText(text, &limits);
  if (limits.stopped()) return std::nullopt;
  if (auto* set = std::get_if<FormulaSet>(&reading)) return *set;
  const ParsingLimits parsing(&limits);
  std::vector<Formula> formulas;
  for (std::string_view line : splitLines(text))
    if (std::optional<Formula> f = parseFormula(line)) formulas.push_back(*f);
  if (limits.stopped()) return std::nullopt;
  return mkSet(formulas);
}

void checkWalks(const FormulaSet& set) {
  RunLimits searchLimits;
  bound(searchLimits);
  ModelSearch search = modelsOf(set, &searchLimits);
  const std::optional<Branch> model = search.next();
  const bool searchEnded = model || search.end() == StopReason::none;
  if (model) {
    const std::string text = showModel(*model);
    check(text.starts_with("State 0:{"), "a model's text does not start with state 0", text);
  }

  RunLimits countLimits;
  bound(countLimits);
  const CountResult count = branchCount(set, &countLimits);
  if (count.end != StopReason::none) return;
  // Both walk the same tableau depth first in the same order, and the search expands no branch
  // that the count does not, so it ends within the count's nodes (not always within its time).
  if (!searchEnded)
    return check(search.end() == StopReason::timeBound, "the count ended but the search did not");
  if (model)
    check(count.count.openCount >= 1, "a model, but no open branch");
  else
    check(count.count.openCount == 0, "open branches, but no model");
}

}  // namespace
}  // namespace pltl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  pltl::fuzz::onEngineStack([&] {
    if (const auto set = pltl::fuzz::setOf(text)) pltl::fuzz::checkWalks(*set);
  });
  return 0;
}
