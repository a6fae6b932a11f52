#pragma once
// The printed form: fully bracketed, one blank around binary operators and after unary ones.
// It reads back as the same formula.

#include <string>

#include "formula/formula.h"

namespace pltl {

std::string show(const Formula& f);

// The text of f as the operand of an operator: bracketed unless an atom or a constant.
std::string showOperand(const Formula& f);

}  // namespace pltl
