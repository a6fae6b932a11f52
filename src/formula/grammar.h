#pragma once
// The typed formula syntax. No precedence and no associativity: every operand of an operator is
// an atom, a constant or a bracketed formula.

#include <optional>
#include <string_view>

#include "formula/formula.h"
#include "formula/parser.h"
#include "formula/run_limits.h"

namespace pltl {

// A reading that would open a bracket nested deeper than this fails there: it bounds the parser's
// recursion. Brackets the parse never reads, such as those of a dropped rest, do not count.
inline constexpr int kMaxBracketNesting = 1000;

// The parser of a whole formula: the compound reading first, then a bracketed, atom or constant
// reading of a shorter prefix.
const Parser<Formula>& formulaParser();

// While one is alive, the parses made on its thread give up, with no parse, once the limits stop
// the run: even one long line is read within the run's bounds.
class ParsingLimits {
 public:
  explicit ParsingLimits(RunLimits* limits);
  ~ParsingLimits();
  ParsingLimits(const ParsingLimits&) = delete;
  ParsingLimits& operator=(const ParsingLimits&) = delete;

 private:
  RunLimits* outer_;
};

// The first parse of formulaParser, or none; the rest of the text is dropped unseen.
std::optional<Formula> parseFormula(std::string_view text);

}  // namespace pltl
