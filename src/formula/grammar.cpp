#include "formula/grammar.h"

#include <string>
#include <utility>

namespace pltl {
namespace {

using Text = std::string;

// The brackets the parse on this thread has open. Deeper brackets are only ever read while the
// readings of an enclosing bracket's content are being built or pulled, so a scope around both
// keeps the count right without threading it through the combinators.
thread_local int openBrackets = 0;

// The limits of the run reading on this thread, if any.
thread_local RunLimits* parsingLimits = nullptr;

struct BracketScope {
  BracketScope() { ++openBrackets; }
  ~BracketScope() { --openBrackets; }
  BracketScope(const BracketScope&) = delete;
  BracketScope& operator=(const BracketScope&) = delete;
};

// p read as the content of an opened bracket: the bracket counts while p's readings are set up
// and while each is pulled, which is when any bracket inside it is read. Only a text with many
// brackets takes long to read, so this is also where a stopped run gives up.
Parser<Formula> insideBracket(Parser<Formula> p) {
  return Parser<Formula>([p](std::string_view s) {
    if (parsingLimits && parsingLimits->stopped()) return Parses<Formula>();
    BracketScope scope;
    return Parses<Formula>([ps = p(s)]() mutable {
      BracketScope scope;
      return ps.next();
    });
  });
}

// "(" unless it would nest deeper than the bound: the recursion stops there however long the
// text is.
Parser<Text> openBracket() {
  const auto open = symbol("(");
  return Parser<Text>([open](std::string_view s) {
    if (openBrackets >= kMaxBracketNesting) return Parses<Text>();
    return open(s);
  });
}

Formula toConst(const Text& kw) { return kw == "TRUE" ? TRUE() : FALSE(); }

Formula unaryTrans(const std::pair<Text, Formula>& v) {
  const auto& [op, f] = v;
  if (op == "-") return NOT(f);
  if (op == "X") return X(f);
  if (op == "F") return F(f);
  return G(f);
}

Formula binaryTrans(const std::pair<Formula, std::pair<Text, Formula>>& v) {
  const auto& [f, rest] = v;
  const auto& [op, g] = rest;
  if (op == "&") return AND(f, g);
  if (op == "|") return OR(f, g);
  if (op == "->") return IMPLIES(f, g);
  if (op == "<->") return IFF(f, g);
  return U(f, g);
}

Formula unbracket(const std::pair<Text, std::pair<Formula, Text>>& v) { return v.second.first; }

struct Grammar {
  Parser<Formula> compound;
  Parser<Formula> formula;

  Grammar() {
    // compound and bracketed refer to each other: bracketed reaches compound through this
    // indirection, which is filled in below.
    Parser<Formula> compoundRef =
        insideBracket(Parser<Formula>([this](std::string_view s) { return compound(s); }));

    auto varLetter = using_(satisfy([](char c) { return c >= 'a' && c <= 'z'; }), VAR);
    auto varParser = alt(varLetter, failParser<Formula>());
    auto constant =
        alt(using_(alt(symbol("TRUE"), symbol("FALSE")), toConst), failParser<Formula>());
    auto bracketed = using_(thenP(openBracket(), thenP(compoundRef, symbol(")"))), unbracket);
    auto bracketedAtom =
        using_(thenP(openBracket(), thenP(alt(varParser, constant), symbol(")"))), unbracket);
    auto operand =
        alt(token(alt(alt(alt(bracketed, bracketedAtom), varParser), constant)),
            failParser<Formula>());
    auto unaryOp = alt(alt(alt(symbol("-"), symbol("X")), symbol("F")), symbol("G"));
    auto unaryFormula = using_(thenP(unaryOp, operand), unaryTrans);
    auto binaryOp = alt(alt(alt(alt(symbol("&"), symbol("|")), symbol("->")), symbol("<->")),
                        symbol("U"));
    auto binaryFormula = using_(thenP(operand, thenP(binaryOp, operand)), binaryTrans);
    compound = alt(token(alt(unaryFormula, binaryFormula)), failParser<Formula>());
    formula = alt(token(alt(alt(alt(compound, bracketed), varParser), constant)),
                  failParser<Formula>());
  }
};

const Grammar& grammar() {
  static const Grammar* g = new Grammar();  // lives as long as the process; parsers refer to it
  return *g;
}

}  // namespace

const Parser<Formula>& formulaParser() { return grammar().formula; }

ParsingLimits::ParsingLimits(RunLimits* limits) : outer_(parsingLimits) { parsingLimits = limits; }
ParsingLimits::~ParsingLimits() { parsingLimits = outer_; }

std::optional<Formula> parseFormula(std::string_view text) {
  auto first = formulaParser()(text).next();
  if (!first) return std::nullopt;
  return std::move(first->first);
}

}  // namespace pltl
