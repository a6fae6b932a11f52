#pragma once
// What the "Satisfiability Test" and "Branch Counter" buttons insert into the Results view, as
// plain functions of the Set text. The window and the set-results tool both call these.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "formula/settext.h"

namespace pltl {

// Bounds every walk of the window: see README for what it means in time and memory.
inline constexpr std::uint64_t kWindowNodeBound = 4'000'000;

struct RunLimits {
  std::uint64_t maxNodes = kWindowNodeBound;       // tableau nodes created
  const std::atomic<bool>* cancel = nullptr;       // set from another thread to stop the walk
  std::function<void(std::uint64_t nodes)> progress;  // on the walking thread, every few thousand nodes
};

// The result text, or the first line of the Set text without a parse (then nothing is inserted).
using ResultText = std::variant<std::string, UnparsableLine>;

ResultText satisfiabilityTestText(std::string_view setText, const RunLimits& limits = {});
ResultText branchCounterText(std::string_view setText, const RunLimits& limits = {});

// "PARSING ERROR ON SET LINE n"
std::string parsingErrorText(const UnparsableLine& line);

}  // namespace pltl
