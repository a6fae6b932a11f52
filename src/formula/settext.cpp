#include "formula/settext.h"

#include "formula/grammar.h"
#include "formula/printer.h"

namespace pltl {

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  for (;;) {
    const auto nl = text.find('\n');
    lines.push_back(text.substr(0, nl));
    if (nl == std::string_view::npos) return lines;
    text.remove_prefix(nl + 1);
    if (text.find_first_not_of(" \n\t") == std::string_view::npos) return lines;
  }
}

std::string setLine(const Formula& f) { return "  " + show(f) + "\n"; }

SetReading setFromText(std::string_view text) {
  const auto lines = splitLines(text);
  std::vector<Formula> formulas;
  formulas.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto f = parseFormula(lines[i]);
    if (!f) return UnparsableLine{i + 1};
    formulas.push_back(std::move(*f));
  }
  return mkSet(formulas);
}

}  // namespace pltl
