/*
 * Renders a formula as text by recursion. Constants and variables print bare, unary kinds print
 * their prefix and then the operand, and binary kinds print the left operand, the infix and the
 * right operand. Any operand that is not bare is wrapped in "( " and " )".
 */
#include "formula/printer.h"

namespace pltl {
namespace {

const char* prefixOf(Kind k) {
  switch (k) {
    case Kind::NOT: return "- ";
    case Kind::G: return "G ";
    case Kind::F: return "F ";
    case Kind::X: return "X ";
    default: return nullptr;
  }
}

const char* infixOf(Kind k) {
  switch (k) {
    case Kind::AND: return " & ";
    case Kind::OR: return " | ";
    case Kind::IMPLIES: return " -> ";
    case Kind::IFF: return " <-> ";
    case Kind::U: return " U ";
    default: return nullptr;
  }
}

bool isBare(const Formula& f) {
  return f.is(Kind::TRUE) || f.is(Kind::FALSE) || f.is(Kind::VAR);
}

void append(std::string& out, const Formula& f);

// For example AND(VAR p, NOT(VAR q)) prints as "p & ( - q )".
void appendOperand(std::string& out, const Formula& f) {
  if (isBare(f)) return append(out, f);
  out += "( ";
  append(out, f);
  out += " )";
}

void append(std::string& out, const Formula& f) {
  switch (f.kind()) {
    case Kind::TRUE: out += "TRUE"; return;
    case Kind::FALSE: out += "FALSE"; return;
    case Kind::VAR: out += f.atom(); return;
    default: break;
  }
  // A null prefix means a binary kind, so control falls through to infix printing.
  if (const char* pre = prefixOf(f.kind())) {
    out += pre;
    appendOperand(out, f.operand());
    return;
  }
  appendOperand(out, f.left());
  out += infixOf(f.kind());
  appendOperand(out, f.right());
}

}  // namespace

std::string show(const Formula& f) {
  std::string out;
  append(out, f);
  return out;
}

std::string showOperand(const Formula& f) {
  std::string out;
  appendOperand(out, f);
  return out;
}

}  // namespace pltl
