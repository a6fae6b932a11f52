/*
 * Checks the formula type: equality is structural, with no logical laws applied; formulas built
 * apart with the same structure share one id and hash; lists and optional formulas compare
 * position by position; and nodes no longer referenced are reclaimed, also when eight threads
 * build and drop the same formulas together.
 */
#include "formula/formula.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace pltl {
namespace {

Formula a() { return VAR('a'); }
Formula b() { return VAR('b'); }

TEST(FormulaEquality, IsStructural) {
  struct Case {
    const char* name;
    Formula lhs, rhs;
    bool equal;
  };
  const Case cases[] = {
      {"same atom", VAR('a'), VAR('a'), true},
      {"other atom", a(), b(), false},
      {"TRUE", TRUE(), TRUE(), true},
      {"TRUE vs FALSE", TRUE(), FALSE(), false},
      {"TRUE vs NOT FALSE", TRUE(), NOT(FALSE()), false},
      {"same fields, other alternative", AND(a(), b()), OR(a(), b()), false},
      {"AND is not commutative", AND(a(), b()), AND(b(), a()), false},
      {"U is ordered", U(a(), b()), U(b(), a()), false},
      {"no double negation law", NOT(NOT(a())), a(), false},
      {"no G G law", G(G(a())), G(a()), false},
      {"NOT TRUE is not FALSE", NOT(TRUE()), FALSE(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.lhs == c.rhs, c.equal) << c.name;
    EXPECT_EQ(c.lhs != c.rhs, !c.equal) << c.name;
  }
}

// Wraps p in n operators cycling through U with q, NOT and X; each adds one level, so deep(500)
// has depth 501 and differs from deep(499).
Formula deep(int n) {
  Formula f = VAR('p');
  for (int i = 0; i < n; ++i) f = (i % 3 == 0) ? U(f, VAR('q')) : (i % 3 == 1 ? NOT(f) : X(f));
  return f;
}

// Equal ids show both builds end at the same node rather than two equal ones.
TEST(FormulaEquality, CopiesBuiltSeparatelyAreOneNode) {
  const Formula x = deep(500), y = deep(500);
  EXPECT_EQ(x, y);
  EXPECT_EQ(x.id(), y.id());
  EXPECT_EQ(x.hash(), y.hash());
  EXPECT_EQ(x.depth(), 501u);
  EXPECT_NE(deep(499), x);
}

TEST(FormulaLists, CompareByPosition) {
  EXPECT_EQ(FormulaList{}, FormulaList{});
  EXPECT_NE(FormulaList{a()}, (FormulaList{a(), a()}));
  EXPECT_NE((FormulaList{a(), b()}), (FormulaList{b(), a()}));
  EXPECT_EQ(OptionalFormula{}, OptionalFormula{});
  EXPECT_NE(OptionalFormula{}, OptionalFormula{a()});
  EXPECT_EQ(OptionalFormula{a()}, OptionalFormula{VAR('a')});
}

// Dropping the only reference to a 100000-level formula must bring the live count back to where it
// was.
TEST(FormulaMemory, UnreferencedFormulasAreReclaimed) {
  const std::size_t before = liveFormulaCount();
  {
    Formula f = deep(100000);  // also shows release does not recurse per level
    EXPECT_GE(liveFormulaCount(), before + 100000);
  }
  EXPECT_EQ(liveFormulaCount(), before);
}

TEST(FormulaMemory, ConcurrentBuildersAgreeAndLeaveNothingBehind) {
  const std::size_t before = liveFormulaCount();
  std::vector<std::uint64_t> ids(8);
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([t, &ids] {
        for (int round = 0; round < 200; ++round) {
          Formula f = deep(200);  // built, shared and dropped by every thread at once
          if (round == 199) ids[t] = f.id();
        }
      });
    for (auto& th : threads) th.join();
  }
  // Once every thread has joined, nothing built there is left alive.
  EXPECT_EQ(liveFormulaCount(), before);
  // With kept holding the formula alive, each thread's fresh deep(200) must get its id.
  const Formula kept = deep(200);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &ids] { ids[t] = deep(200).id(); });
  for (auto& th : threads) th.join();
  for (auto id : ids) EXPECT_EQ(id, kept.id());
}

}  // namespace
}  // namespace pltl
