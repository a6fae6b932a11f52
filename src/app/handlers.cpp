/*
 * Computes the window handlers' text results: entry lines, file checks, test runs and the message
 * label. Parsing goes through onEngineStack so deep formulas get the engine's stack. runSetTest
 * fills limits from the window's bounds and turns the result into a SetTestOutcome, which
 * messageAfterSetTest then reads.
 */
#include "app/handlers.h"

#include <algorithm>
#include <cctype>

#include "app/engine_thread.h"
#include "app/results.h"
#include "formula/grammar.h"
#include "formula/settext.h"

namespace pltl {
namespace {

constexpr std::string_view kSetLinePrefix = "PARSING ERROR ON SET LINE ";

bool isSetLineMessage(std::string_view message) {
  if (!message.starts_with(kSetLinePrefix)) return false;
  const auto number = message.substr(kSetLinePrefix.size());
  return !number.empty() &&
         std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::optional<std::string> entryLine(std::string_view typed) {
  std::optional<std::string> line;
  onEngineStack([&] {
    // Only the parser's first parse of the typed text is used; any later parses are ignored.
    if (auto first = formulaParser()(typed).next()) line = setLine(first->first);
  });
  return line;
}

std::string cannotInitializeLine(const char* argv0) {
  // A null argv0 gives an empty name, so the line then starts with ": Cannot initialize GUI."
  std::string_view path = argv0 ? argv0 : "";
  auto slash = path.rfind('/');
  auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return std::string(name) + ": Cannot initialize GUI.\n";
}

bool isLoadableSetFile(std::string_view contents) {
  if (!isBufferText(contents)) return false;
  bool loadable = false;
  onEngineStack([&] {
    const auto lines = splitLines(contents);
    loadable = std::all_of(lines.begin(), lines.end(),
                           [](std::string_view line) { return parseFormula(line).has_value(); });
  });
  return loadable;
}

SetTestOutcome runSetTest(SetTest test, std::string_view setText, const std::atomic<bool>* cancel,
                          std::function<void(std::uint64_t nodes)> progress) {
  RunLimits limits;
  setWindowBounds(limits);
  limits.cancel = cancel;
  limits.progress = std::move(progress);
  ResultText result = test == SetTest::satisfiability ? satisfiabilityTestText(setText, limits)
                                                      : branchCounterText(setText, limits);
  // A Set that cannot be read leaves results empty and reports only the line number.
  if (const auto* bad = std::get_if<UnparsableLine>(&result)) return {{}, bad->number};
  return {std::move(std::get<std::string>(result)), std::nullopt};
}

std::string messageAfterSetTest(std::string_view currentMessage, const SetTestOutcome& outcome) {
  if (outcome.unparsableLine) return parsingErrorText(UnparsableLine{*outcome.unparsableLine});
  if (isSetLineMessage(currentMessage)) return {};
  return std::string(currentMessage);
}

}  // namespace pltl
