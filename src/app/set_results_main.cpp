// set-results: reads a Set text on standard input and prints exactly the text that the
// "Satisfiability Test" button (or, with --count, "Branch Counter") inserts for it, within the
// window's bounds unless told otherwise.
// Exit status: 0 an answer, 3 no answer within the bounds, 2 a line without a parse, 1 misuse.

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "app/engine_thread.h"
#include "app/results.h"

namespace {

constexpr const char* kUsage =
    "usage: set-results [--count] [--max-nodes N] [--max-seconds S] < set.txt\n"
    "  Without --max-nodes the run has the window's bounds: 60 seconds, memory and formula\n"
    "  depth. --max-nodes N bounds the tableau nodes instead of the time (the same answer on\n"
    "  every machine); --max-seconds S sets the time bound.\n";

constexpr std::uint64_t kMostSeconds = 1'000'000'000;

// A whole number from 1 to most, in decimal digits only.
std::optional<std::uint64_t> wholeNumber(std::string_view text, std::uint64_t most) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > most)
    return std::nullopt;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  pltl::freeBlocksAsTheyGo();
  bool count = false;
  std::optional<std::uint64_t> maxNodes, maxSeconds;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--count") {
      count = true;
      continue;
    }
    const bool nodes = arg == "--max-nodes";
    if (!nodes && arg != "--max-seconds") {
      std::cerr << "set-results: unknown argument '" << arg << "'\n" << kUsage;
      return 1;
    }
    const std::uint64_t most = nodes ? pltl::RunLimits::kUnbounded : kMostSeconds;
    if (i + 1 == argc) {
      std::cerr << "set-results: " << arg << " needs a value\n" << kUsage;
      return 1;
    }
    const std::string_view value = argv[++i];
    const auto n = wholeNumber(value, most);
    if (!n) {
      std::cerr << "set-results: " << arg << " needs a whole number from 1 to " << most
                << ", not '" << value << "'\n";
      return 1;
    }
    (nodes ? maxNodes : maxSeconds) = n;
  }

  const std::string text{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
  std::optional<std::chrono::seconds> time = pltl::kWindowTimeLimit;
  if (maxNodes) time.reset();
  if (maxSeconds) time = std::chrono::seconds(*maxSeconds);
  pltl::RunLimits limits;
  pltl::setWindowBounds(limits, time);
  if (maxNodes) limits.maxNodes = *maxNodes;

  pltl::ResultText r;
  pltl::onEngineStack([&] {
    r = count ? pltl::branchCounterText(text, limits) : pltl::satisfiabilityTestText(text, limits);
  });
  if (auto* bad = std::get_if<pltl::UnparsableLine>(&r)) {
    std::cout << pltl::parsingErrorText(*bad) << "\n";
    return 2;
  }
  const std::string& out = std::get<std::string>(r);
  std::cout << out << std::flush;
  return out.starts_with("No answer: ") ? 3 : 0;
}
