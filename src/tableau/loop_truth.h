#pragma once
// Truth of formulas on a loop found at the end of a branch, judged from the formulas the tableau
// put into each node of the loop.

#include <cstddef>
#include <span>
#include <vector>

#include "formula/formula.h"

namespace pltl {

// One node of a loop: its place counted from the loop start, and its node formulas.
struct IndexedState {
  std::size_t index = 0;
  FormulaList formulas;
  // Whether the node opens a state; X judges by points in time, which such nodes separate.
  bool opensState = false;
};

// Whether f holds at `state` (one of `states`) on the loop `states`. A formula never holds merely
// because it stands in a node, except constants and literals, which hold only that way; truth is
// not two-valued.
bool satisf(const std::vector<IndexedState>& states, const IndexedState& state, const Formula& f);

// Only for F g, U a b and NOT (G g): whether the body (g, b, NOT g) holds at some state of the
// loop.
bool fulfills(const std::vector<IndexedState>& states, const Formula& e);

// The same judgement over a loop given as views of its nodes' formulas, without copying them.
struct LoopNode {
  std::span<const Formula> formulas;
  bool opensState = false;
};
bool fulfillsOnLoop(std::span<const LoopNode> loop, const Formula& e);

}  // namespace pltl
