/*
 * Checks the operations used on loop formulas against tables written as text. Results are compared
 * in their stored order, so each table also fixes the order in which formulas come out. The rows
 * cover unfolding always-formulas, flattening disjunctions, the covering test between next-untils,
 * merging next-untils and dropping fulfilled eventualities. A seeded random run then holds
 * mergeUntils to a nested-loop definition.
 */
#include "tableau/loop_ops.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "formula_texts.h"
#include "tableau/classify.h"

namespace pltl {
namespace {

TEST(AlwUnfold, AddsKernelsThenNextStepFormsOneLevelDeep) {
  struct Case {
    Texts in, out;
  };
  // Input order is kept, then come kernels, then next-step forms, each added once: with "G a" and
  // "- (F b)" the kernels "a" and "- b" follow, and "X (G a)", already present, is not repeated.
  // "G (G a)" gains only "G a", not "a".
  const Case cases[] = {
      {{"p", "X q", "F r"}, {"p", "X q", "F r"}},
      {{"G a", "a"}, {"G a", "a", "X (G a)"}},
      {{"- (F b)"}, {"- (F b)", "- b", "X (- (F b))"}},
      {{"- (F (- b))"}, {"- (F (- b))", "- (- b)", "X (- (F (- b)))"}},
      {{"G (G a)"}, {"G (G a)", "G a", "X (G (G a))"}},
      {{"G a", "- (F b)", "X (G a)"}, {"G a", "- (F b)", "X (G a)", "a", "- b", "X (- (F b))"}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(alwUnfold(S(c.in)).elems(), L(c.out));
}

TEST(Disjuncts, FlattensDisjunctionsWithoutFalseOrRepeats) {
  EXPECT_EQ(disjuncts(P("(p | FALSE) | q")).elems(), L({"p", "q"}));
  EXPECT_EQ(disjuncts(P("p | p")).elems(), L({"p"}));
  EXPECT_EQ(disjuncts(P("TRUE")).elems(), L({"TRUE"}));
  EXPECT_EQ(disjuncts(P("FALSE")).elems(), L({}));
  EXPECT_EQ(disjuncts(P("p | (q | (p & r))")).elems(), L({"p", "q", "p & r"}));
}

// FALSE adds no disjunct, so "X (FALSE U b)" is covered by any next-until; covering is judged on
// the left sides alone.
TEST(SupOR, EveryDisjunctOfTheSecondLeftSideIsOneOfTheFirsts) {
  EXPECT_TRUE(supOR(P("X ((p | q) U b)"), P("X (p U b)")));
  EXPECT_FALSE(supOR(P("X (p U b)"), P("X ((p | q) U b)")));
  EXPECT_TRUE(supOR(P("X (p U b)"), P("X (FALSE U b)")));
  EXPECT_TRUE(supOR(P("X ((- q) U b)"), P("X (((- q) | FALSE) U c)")));  // goals not looked at
}

TEST(MergeUntils, ReplacesNextUntilsThatHaveAPartner) {
  struct Case {
    Texts x, y, out;
  };
  // A replaced formula leaves x and its partner from y takes its place. With no partner, as for
  // another goal or a left side that is a conjunction or TRUE, the formula of x stays as it is.
  const Case cases[] = {
      {{"X ((p | q) U b)"}, {"X (p U b)"}, {"X (p U b)"}},
      {{"X (p U b)"}, {"X ((p | q) U b)"}, {"X (p U b)"}},
      {{"X (p U b)"}, {"X (FALSE U b)"}, {"X (FALSE U b)"}},
      {{"X (p U b)"}, {"X (p U c)"}, {"X (p U b)"}},                  // another goal
      {{"X ((p & q) U b)"}, {"X (FALSE U b)"}, {"X ((p & q) U b)"}},  // AND on the left
      {{"X (p U b)"}, {"X (TRUE U b)"}, {"X (p U b)"}},               // TRUE on the right
      // Kept formulas first, in order; a formula with two partners brings both, once each.
      {{"r", "X ((p | q) U b)", "X (q U b)", "s"},
       {"X (FALSE U b)", "X (q U b)", "t"},
       {"r", "s", "X (FALSE U b)", "X (q U b)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(mergeUntils(S(c.x), S(c.y)).elems(), L(c.out));
}

// An F-formula goes when its body stands in the input, and an until goes when its goal does; "F a"
// alone stays.
TEST(RemoveFulfilled, DropsEventualitiesWhoseGoalIsInTheInput) {
  struct Case {
    Texts in, out;
  };
  const Case cases[] = {
      {{"F a", "a", "p U b", "- (G c)", "- c"}, {"a", "p U b", "- (G c)", "- c"}},
      {{"F a", "a", "p U b", "b"}, {"a", "b"}},
      {{"F a"}, {"F a"}},
      {{}, {}},
      // Membership is tested against the whole input, not against what survives.
      {{"F (F a)", "F a", "a"}, {"a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(removeFulfilled(S(c.in)).elems(), L(c.out));
}

// mergeUntils pairs only formulas with one goal, found by the goal: the pairs and their order are
// those of the two nested loops over all candidates.
TEST(MergeUntils, AgreesWithThePairwiseDefinitionOnManyFormulas) {
  auto pairwise = [](const FormulaSet& x, const FormulaSet& y) {
    FormulaList replaced, replacing;
    for (const Formula& h : x)
      for (const Formula& m : y)
        if (isNextUntil(h) && isNextUntil(m) && second(h) == second(m) && supOR(h, m)) {
          replaced.push_back(h);
          replacing.push_back(m);
        }
    return union_(minus(x, replaced), mkSet(replacing));
  };
  const Formula atoms[] = {VAR('p'), VAR('q'), VAR('r'), NOT(VAR('s')), FALSE()};
  const Formula goals[] = {VAR('b'), VAR('c')};
  // The seed is fixed, so a failing set comes back on every run.
  std::mt19937 rng(3);
  auto nextUntil = [&] {
    Formula left = atoms[rng() % 5];
    // The loop runs zero to two times, so each left side has one to three atoms, possibly FALSE or
    // repeats.
    for (unsigned n = rng() % 3; n > 0; --n) left = OR(atoms[rng() % 5], left);
    return X(U(left, goals[rng() % 2]));
  };
  for (int i = 0; i < 300; ++i) {
    // "a" is no next-until, so it checks that untouched formulas pass through both versions alike.
    FormulaList x{VAR('a')}, y{VAR('a')};
    for (int j = 0; j < 6; ++j) x.push_back(nextUntil());
    for (int j = 0; j < 6; ++j) y.push_back(nextUntil());
    EXPECT_EQ(mergeUntils(mkSet(x), mkSet(y)).elems(), pairwise(mkSet(x), mkSet(y)).elems());
  }
}

}  // namespace
}  // namespace pltl
