#pragma once
// The text of a model: one line per state with the literals true in it, and the state where the
// model's cycle starts.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "formula/settext.h"
#include "tableau/node.h"

namespace pltl {

struct ModelState {
  std::size_t number = 0;
  FormulaList literals;
};

// (expanded, unexpanded) of a node, or of the nodes of a state merged.
using SetPair = std::pair<FormulaSet, FormulaSet>;

// The pairs of the nodes of a branch merged per state: a pair with an empty first set opens a new
// group. Only for non-empty lists.
std::vector<SetPair> compact(const std::vector<SetPair>& pairs);

// "State n:{ l1, l2 }\n" followed by rest.
std::string stateLine(const ModelState& state, const std::string& rest);

// Like the acceptance test's covering test, but dropping fulfilled eventualities on both sides.
bool showLoopStart(const FormulaSet& last, const TableauNode& y);

// Only for branches that the acceptance test accepts.
std::string showModel(const Branch& b);

}  // namespace pltl
