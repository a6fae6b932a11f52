#include "app/handlers.h"

#include "formula/grammar.h"
#include "formula/settext.h"

namespace pltl {

std::optional<std::string> entryLine(std::string_view typed) {
  auto first = formulaParser()(typed).next();
  if (!first) return std::nullopt;
  return setLine(first->first);
}

std::string cannotInitializeLine(const char* argv0) {
  std::string_view path = argv0 ? argv0 : "";
  auto slash = path.rfind('/');
  auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return std::string(name) + ": Cannot initialize GUI.\n";
}

}  // namespace pltl
