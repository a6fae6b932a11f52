#include "tableau/collectors.h"

#include <gtest/gtest.h>

#include <random>

#include <string_view>
#include <vector>

#include "formula_texts.h"

namespace pltl {
namespace {

struct Collected {
  const char* formula;
  std::vector<std::string_view> alw;
  std::vector<std::string_view> ev;
};

// Both collectors of each formula, in order and with repeats.
TEST(Collectors, BothCollectorsInOrder) {
  const Collected rows[] = {
      {"( F p ) U ( G ( F q ) )",
       {"G ( F q )", "- ( F q )"},
       {"( F p ) U ( G ( F q ) )", "F p", "F q", "- ( G ( F q ) )"}},
      {"r U ( - ( F p ) )", {"- ( F p )"}, {"r U ( - ( F p ) )", "F p"}},
      {"( G p ) & ( G p )", {"G p", "G p"}, {}},
      {"G ( G p )", {"G ( G p )", "G p"}, {}},
      {"X ( F p )", {}, {"F p"}},
      {"- ( - ( F p ) )", {}, {"F p"}},
      {"- ( G p )", {}, {"- ( G p )"}},
      {"- ( F p )", {"- ( F p )"}, {}},
      // Negations nest through both collectors and never leave a double NOT.
      {"- ( - ( - ( G p ) ) )", {}, {"- ( G p )"}},
      {"r U ( - ( p U q ) )", {"- ( p U q )"}, {"r U ( - ( p U q ) )", "p U q"}},
      {"( G p ) -> ( F q )", {}, {"- ( G p )", "F q"}},
      {"( F p ) -> ( G q )", {"- ( F p )", "G q"}, {}},
      {"( F p ) <-> ( G q )", {"G q", "- ( F p )"}, {"F p", "- ( G q )"}},
      {"( F p ) | ( X ( F q ) )", {}, {"F p", "F q"}},
      {"( X ( F q ) ) & ( F p )", {}, {"F q", "F p"}},
      // The first operand of an until is collected positively only.
      {"( G p ) U q", {"G p"}, {"( G p ) U q"}},
      {"( ( p & ( - q ) ) <-> ( r -> TRUE ) ) | FALSE", {}, {}},
  };
  for (const Collected& r : rows) {
    SCOPED_TRACE(r.formula);
    EXPECT_EQ(alwSubformulas(P(r.formula)), L(r.alw));
    EXPECT_EQ(evSubformulas(P(r.formula)), L(r.ev));
  }
}

TEST(Collectors, EventualitiesOfKeepFirstOccurrences) {
  const FormulaList xs = L({"F p", "G ( F p )", "q U ( F p )"});
  EXPECT_EQ(allEvents(xs), L({"F p", "F p", "q U ( F p )", "F p"}));
  EXPECT_EQ(eventualitiesOf(xs), L({"F p", "q U ( F p )"}));
  EXPECT_EQ(eventualitiesOf(L({"q U ( F p )", "F p"})), L({"q U ( F p )", "F p"}));
  EXPECT_TRUE(eventualitiesOf(FormulaList{}).empty());
  EXPECT_TRUE(eventualitiesOf(L({"p", "- q", "p -> ( q <-> TRUE )"})).empty());
}

// Enough distinct eventualities to leave the small-set path of the duplicate removal.
TEST(Collectors, EventualitiesOfManyFormulas) {
  FormulaList xs, expected;
  for (char c = 'a'; c <= 'z'; ++c) {
    xs.push_back(F(VAR(c)));
    xs.push_back(G(F(VAR(c))));
    expected.push_back(F(VAR(c)));
  }
  for (char c = 'z'; c >= 'a'; --c) xs.push_back(X(F(VAR(c))));
  EXPECT_EQ(eventualitiesOf(xs), expected);
  EXPECT_EQ(allEvents(xs).size(), 3u * 26u);
}

// The collection a formula gives, without the repeats, is that of its distinct subformulas: deep
// formulas whose operands are collected twice (the second operand of U, both of IFF) take time in
// their size, not exponential in their depth.
TEST(Collectors, EventualitiesOfDeepFormulas) {
  Formula until = U(VAR('a'), VAR('b')), iff = IFF(VAR('a'), VAR('b'));
  FormulaList untils = {until};
  for (int i = 1; i < 1000; ++i) {
    until = U(VAR('a'), until);
    untils.insert(untils.begin(), until);
    iff = IFF(VAR('a'), iff);
  }
  EXPECT_EQ(eventualitiesOf(FormulaList{until}), untils);
  EXPECT_TRUE(eventualitiesOf(FormulaList{iff}).empty());
  // Until formulas under double implications, each level collected in both polarities: the 501
  // untils, outermost first, then F b.
  Formula mixed = U(VAR('a'), F(VAR('b')));
  for (int i = 0; i < 1000; ++i) mixed = i % 2 ? U(VAR('a'), mixed) : IFF(VAR('c'), mixed);
  const FormulaList evs = eventualitiesOf(FormulaList{mixed});
  ASSERT_EQ(evs.size(), 502u);
  EXPECT_EQ(evs.front(), mixed);
  EXPECT_EQ(evs.back(), F(VAR('b')));
}

// A random formula over the atoms p, q with about `size` operators, sharing operands often.
Formula randomFormula(std::mt19937& rng, int size) {
  if (size <= 0) return VAR(rng() % 2 ? 'p' : 'q');
  const int left = static_cast<int>(rng() % static_cast<unsigned>(size));
  auto sub = [&](int n) { return randomFormula(rng, n); };
  switch (rng() % 9) {
    case 0: return NOT(sub(size - 1));
    case 1: return AND(sub(left), sub(size - 1 - left));
    case 2: return IMPLIES(sub(left), sub(size - 1 - left));
    case 3: return G(sub(size - 1));
    case 4: return F(sub(size - 1));
    case 5: return X(sub(size - 1));
    case 6: return U(sub(left), sub(size - 1 - left));
    case 7: return NOT(G(sub(size - 1)));
    default: {
      const Formula same = sub(size / 2);  // both operands alike, as deep formulas often are
      return IFF(same, rng() % 2 ? same : sub(size / 2));
    }
  }
}

TEST(Collectors, EventualitiesOfAreTheDistinctCollection) {
  std::mt19937 rng(7);
  for (int i = 0; i < 500; ++i) {
    FormulaList xs;
    for (int j = 0; j < 3; ++j) xs.push_back(randomFormula(rng, static_cast<int>(rng() % 12)));
    EXPECT_EQ(eventualitiesOf(xs), removeDuplicates(allEvents(xs)));
  }
}

}  // namespace
}  // namespace pltl
