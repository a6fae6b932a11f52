#pragma once
// What the window's handlers compute, as plain text functions. Free of GTK (and of formula.h,
// whose TRUE/FALSE clash with GLib's macros) so the GTK translation units can include it.

#include <optional>
#include <string>
#include <string_view>

namespace pltl {

inline constexpr const char* kParsingErrorMessage = "PARSING ERROR";

// The Set line for the first parse of an entry's text, or none when the text has no parse.
std::optional<std::string> entryLine(std::string_view typed);

// The line written to standard error when the toolkit cannot start, newline included.
std::string cannotInitializeLine(const char* argv0);

}  // namespace pltl
