#include "formula/settext.h"

#include "formula/grammar.h"
#include "formula/printer.h"

namespace pltl {

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  // Past the last character that is not blank, newline or tab only dropped lines remain; finding
  // it once keeps a long run of blank lines from being rescanned after each of them.
  const auto last = text.find_last_not_of(" \n\t");
  std::size_t start = 0;
  for (;;) {
    const auto nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    if (last == std::string_view::npos || nl > last) return lines;
    start = nl + 1;
  }
}

std::string setLine(const Formula& f) { return "  " + show(f) + "\n"; }

SetReading setFromText(std::string_view text, RunLimits* limits) {
  if (limits) limits->enter(RunPhase::reading);
  const ParsingLimits parsing(limits);
  const auto lines = splitLines(text);
  std::vector<Formula> formulas;
  formulas.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (limits && limits->stopped()) return FormulaSet();
    auto f = parseFormula(lines[i]);
    if (!f) return UnparsableLine{i + 1};
    formulas.push_back(std::move(*f));
  }
  return mkSet(formulas);
}

}  // namespace pltl
