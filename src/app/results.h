#pragma once
// What the "Satisfiability Test" and "Branch Counter" buttons insert into the Results view, as
// plain functions of the Set text. The window and the set-results tool both call these.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "formula/run_limits.h"
#include "formula/settext.h"

namespace pltl {

// The window's runs end within a minute whatever the Set, and hold no more than about half a
// gigabyte of tableau.
inline constexpr std::chrono::seconds kWindowTimeLimit{60};
inline constexpr std::uint64_t kWindowMemoryBound = std::uint64_t{512} << 20;

// Gives a run the bounds of a run in the window (its clock started now), or those with another
// time bound or none.
void setWindowBounds(RunLimits& limits,
                     std::optional<std::chrono::seconds> time = kWindowTimeLimit);

// The result text, or the first line of the Set text without a parse (then nothing is inserted).
using ResultText = std::variant<std::string, UnparsableLine>;

// Each phase of the run (reading the Set, building the tableau, walking it) stops when the limits
// say so, and the text then says why and after how many nodes. A failed allocation ends the run
// like a bound.
ResultText satisfiabilityTestText(std::string_view setText, RunLimits& limits);
ResultText branchCounterText(std::string_view setText, RunLimits& limits);
// Without bounds.
ResultText satisfiabilityTestText(std::string_view setText);
ResultText branchCounterText(std::string_view setText);

// "PARSING ERROR ON SET LINE n"
std::string parsingErrorText(const UnparsableLine& line);

}  // namespace pltl
