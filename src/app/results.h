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

// Bound every walk of the window. On this machine a walk to the node bound takes well under a
// minute; the live formula bound (about 36 bytes each) keeps memory near half a gigabyte when
// nodes are large.
inline constexpr std::uint64_t kWindowNodeBound = 1'000'000;
inline constexpr std::uint64_t kWindowLiveFormulaBound = 12'000'000;

struct RunLimits {
  std::uint64_t maxNodes = kWindowNodeBound;  // tableau nodes created
  const std::atomic<bool>* cancel = nullptr;  // set from another thread to stop the walk
  // On the walking thread, every few thousand nodes.
  std::function<void(std::uint64_t nodes)> progress;
  // Node formulas held at once by the walk (the branch walked and those waiting).
  std::uint64_t maxLiveFormulas = kWindowLiveFormulaBound;
};

// The result text, or the first line of the Set text without a parse (then nothing is inserted).
using ResultText = std::variant<std::string, UnparsableLine>;

ResultText satisfiabilityTestText(std::string_view setText, const RunLimits& limits = {});
ResultText branchCounterText(std::string_view setText, const RunLimits& limits = {});

// "PARSING ERROR ON SET LINE n"
std::string parsingErrorText(const UnparsableLine& line);

}  // namespace pltl
