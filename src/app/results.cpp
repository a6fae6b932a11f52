// Placeholder until the engine lands: parses the Set and answers with fixed texts.
#include "app/results.h"

namespace pltl {

ResultText satisfiabilityTestText(std::string_view setText, const RunLimits&) {
  auto r = setFromText(setText);
  if (auto* bad = std::get_if<UnparsableLine>(&r)) return *bad;
  return std::string("Set is Unsatisfiable\n\n");
}

ResultText branchCounterText(std::string_view setText, const RunLimits&) {
  auto r = setFromText(setText);
  if (auto* bad = std::get_if<UnparsableLine>(&r)) return *bad;
  return std::string("The tableau for Set has:\n\t0 open branches and\n\t0 closed branches. \n\n");
}

std::string parsingErrorText(const UnparsableLine& line) {
  return "PARSING ERROR ON SET LINE " + std::to_string(line.number);
}

}  // namespace pltl
