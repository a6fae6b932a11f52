#pragma once
// The Set: a text with one formula per line. It is the only store of the formulas under test.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formula/formula.h"
#include "formula/listset.h"
#include "formula/run_limits.h"

namespace pltl {

using FormulaSet = ListSet<Formula>;

// The lines of a text. A final "\n" adds no empty line, and a run of trailing lines holding only
// blanks, tabs and newlines is dropped, but never the first line.
std::vector<std::string_view> splitLines(std::string_view text);

// The line that the formula entry writes for f: two blanks, the printed form, a newline.
std::string setLine(const Formula& f);

// A line of a Set text that has no parse, numbered from 1 as splitLines counts lines.
struct UnparsableLine {
  std::size_t number;
  friend bool operator==(const UnparsableLine&, const UnparsableLine&) = default;
};

// The formula set of a Set text, in the order of first lines; or the first line without a parse.
// Stops early, with a reading of no use, when the limits stop the run.
using SetReading = std::variant<FormulaSet, UnparsableLine>;
SetReading setFromText(std::string_view text, RunLimits* limits = nullptr);

}  // namespace pltl
