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

// A loop as a judgement walks it. X g holds at a state when g holds at next() of it: the last node
// of the following point in time, after the last point the first. The states a judgement ranges
// over for F, G and U may be fewer than the loop's nodes: one of each group of nodes that agree on
// their formulas and on those of the points after them, as far as X reaches.
class LoopShape {
 public:
  virtual ~LoopShape() = default;
  virtual std::span<const std::size_t> range() const = 0;
  virtual std::span<const Formula> formulas(std::size_t state) const = 0;
  virtual std::size_t next(std::size_t state) const = 0;
};

// fulfills on a loop given by its shape.
bool fulfillsOn(const LoopShape& loop, const Formula& e);

}  // namespace pltl
