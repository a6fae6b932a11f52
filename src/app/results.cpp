#include "app/results.h"

#include <optional>

#include "tableau/model_text.h"
#include "tableau/walk.h"

namespace pltl {
namespace {

WalkLimits walkLimits(const RunLimits& limits) {
  WalkLimits w;
  w.maxNodes = limits.maxNodes;
  w.maxLiveFormulas = limits.maxLiveFormulas;
  w.cancel = limits.cancel;
  w.progress = limits.progress;
  return w;
}

std::string stopped(const char* walk, WalkEnd end, std::uint64_t nodes) {
  return std::string("No answer: the ") + walk +
         (end == WalkEnd::cancelled ? " was cancelled" : " reached its bound") + " after " +
         std::to_string(nodes) + " tableau nodes";
}

}  // namespace

ResultText satisfiabilityTestText(std::string_view setText, const RunLimits& limits) {
  auto set = setFromText(setText);
  if (auto* bad = std::get_if<UnparsableLine>(&set)) return *bad;
  ModelSearch search = modelsOf(std::get<FormulaSet>(set), walkLimits(limits));
  if (std::optional<Branch> model = search.next())
    return "This is a model of Set:\n\n" + showModel(*model) + "\n\n";
  if (search.end() != WalkEnd::done)
    return stopped("search", search.end(), search.nodes()) + ".\n\n";
  return std::string("Set is Unsatisfiable\n\n");
}

ResultText branchCounterText(std::string_view setText, const RunLimits& limits) {
  auto set = setFromText(setText);
  if (auto* bad = std::get_if<UnparsableLine>(&set)) return *bad;
  const CountResult r = branchCount(std::get<FormulaSet>(set), walkLimits(limits));
  const std::string counts = std::to_string(r.count.openCount) + " open branches and\n\t" +
                             std::to_string(r.count.closedCount) + " closed branches";
  if (r.end != WalkEnd::done)
    return stopped("count", r.end, r.nodes) + "; so far\n\t" + counts + ".\n\n";
  return "The tableau for Set has:\n\t" + counts + ". \n\n";
}

std::string parsingErrorText(const UnparsableLine& line) {
  return "PARSING ERROR ON SET LINE " + std::to_string(line.number);
}

}  // namespace pltl
