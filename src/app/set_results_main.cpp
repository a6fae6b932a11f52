// set-results: reads a Set text on standard input and prints exactly the text that the
// "Satisfiability Test" button (or, with --count, "Branch Counter") inserts for it.
// Exit status: 0 an answer, 3 no answer within the limits, 2 a line without a parse, 1 misuse.

#include <cstdint>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "app/results.h"

int main(int argc, char** argv) {
  bool count = false;
  pltl::RunLimits limits;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--count") == 0) {
      count = true;
    } else if (std::strcmp(argv[i], "--max-nodes") == 0 && i + 1 < argc) {
      try {
        limits.maxNodes = std::stoull(argv[++i]);
      } catch (const std::exception&) {
        std::cerr << "set-results: --max-nodes needs a number\n";
        return 1;
      }
    } else {
      std::cerr << "usage: set-results [--count] [--max-nodes N] < set.txt\n";
      return 1;
    }
  }
  const std::string text{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
  const pltl::ResultText r =
      count ? pltl::branchCounterText(text, limits) : pltl::satisfiabilityTestText(text, limits);
  if (auto* bad = std::get_if<pltl::UnparsableLine>(&r)) {
    std::cout << pltl::parsingErrorText(*bad) << "\n";
    return 2;
  }
  const std::string& out = std::get<std::string>(r);
  std::cout << out << std::flush;
  return out.starts_with("No answer: ") ? 3 : 0;
}
