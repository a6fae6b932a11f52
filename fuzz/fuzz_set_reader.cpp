// Any bytes as a Set text: the reading must agree with the lines read one by one, and the formulas
// it gives must print and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formula/grammar.h"
#include "formula/printer.h"
#include "formula/settext.h"
#include "fuzz_common.h"

namespace pltl::fuzz {
namespace {

bool onlyBlanks(std::string_view s) {
  return s.find_first_not_of(" \t\n") == std::string_view::npos;
}

// The lines lie end to end in the text, one newline apart; what follows the last holds only
// blanks, tabs and newlines, and a last line after the first has something else.
void checkLines(std::string_view text, const std::vector<std::string_view>& lines) {
  if (text.empty()) return check(lines.empty(), "the empty text has lines");
  check(!lines.empty(), "a text without lines");
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    check(lines[i].data() == at, "a line that is not where the one before it ended");
    at += lines[i].size();
    check(at <= end, "a line past the end of the text");
    if (i + 1 < lines.size()) {
      check(at < end && *at == '\n', "lines not separated by a newline");
      ++at;
    }
  }
  check(at == end || *at == '\n', "the last line stops short of a newline");
  check(onlyBlanks(std::string_view(at, static_cast<std::size_t>(end - at))),
        "a dropped line holds more than blanks");
  if (lines.size() > 1)
    check(lines.back().find_first_not_of(" \t") != std::string_view::npos,
          "a trailing blank line was kept", lines.back());
}

std::vector<Formula> elemsOf(const SetReading& r) { return std::get<FormulaSet>(r).elems(); }

SetReading checkReading(const std::string& text) {
  SetReading reading = setFromText(text);
  const std::vector<std::string_view> lines = splitLines(text);
  checkLines(text, lines);

  if (const auto* bad = std::get_if<UnparsableLine>(&reading)) {
    check(bad->number >= 1 && bad->number <= lines.size(), "the unparsable line is not a line");
    for (std::size_t i = 0; i + 1 < bad->number; ++i)
      check(parseFormula(lines[i]).has_value(), "a line before the unparsable one has no parse",
            lines[i]);
    check(!parseFormula(lines[bad->number - 1]), "the unparsable line has a parse",
          lines[bad->number - 1]);
    return reading;
  }

  const FormulaSet& set = std::get<FormulaSet>(reading);
  std::vector<Formula> formulas;
  for (std::string_view line : lines) {
    std::optional<Formula> f = parseFormula(line);
    if (!f) fail("a Set with a line without a parse", line);
    formulas.push_back(*f);
  }
  check(set == mkSet(formulas), "the Set is not the set of its lines");
  // Which formula a run takes first depends on this order.
  check(set.elems() == removeDuplicates(formulas), "the Set is not in the order of first lines");

  std::string printed;
  for (const Formula& f : set) {
    const std::string line = "  " + show(f) + "\n";
    check(setLine(f) == line, "the entry's line differs from the printed form", setLine(f));
    printed += line;
  }
  // The same formulas in the same order only if each printed formula reads back as itself.
  const SetReading reread = setFromText(printed);
  if (std::holds_alternative<FormulaSet>(reread) && elemsOf(reread) == set.elems()) return reading;
  for (const Formula& f : set) {
    const std::optional<Formula> back = parseFormula(show(f));
    check(back && *back == f, "a printed formula reads back as another", show(f));
  }
  fail("the printed Set reads back as another", printed);
}

// Limits that never stop the run must not change the reading.
void checkUnderLimits(const std::string& text, const SetReading& free) {
  RunLimits limits;
  const SetReading bounded = setFromText(text, &limits);
  check(bounded.index() == free.index(), "limits that never stop change the reading");
  if (const auto* bad = std::get_if<UnparsableLine>(&free))
    check(std::get<UnparsableLine>(bounded) == *bad, "limits change the unparsable line");
  else
    check(elemsOf(bounded) == elemsOf(free), "limits change the Set");
}

}  // namespace
}  // namespace pltl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  pltl::fuzz::onEngineStack([&] {
    pltl::fuzz::checkUnderLimits(text, pltl::fuzz::checkReading(text));
  });
  return 0;
}
