/*
 * Checks expand, which takes a pending list of eventualities, a focus, the formula f to expand and
 * the unexpanded set. It returns one alternative per child, each with its new formulas, focus and
 * pending list. The rows fall in three groups: no focus, a focus other than f, and f itself as the
 * focus, where the second child carries a next-until built from the context. The helpers behind
 * that until, negDisj, contextFormula and focusAlt, are checked on their own.
 */
#include "tableau/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_texts.h"

namespace pltl {
namespace {

// Fields go new formulas, focus, pending, unlike Row, which lists pending before focus.
struct Child {
  Texts newFormulas, focus, pending;
};

void expectChildren(const std::vector<ExpansionAlt>& got, const std::vector<Child>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("child " + std::to_string(i + 1));
    EXPECT_EQ(got[i].newFormulas.elems(), L(want[i].newFormulas));  // in order
    EXPECT_EQ(got[i].focus, L(want[i].focus));
    EXPECT_EQ(got[i].pending, L(want[i].pending));
  }
}

struct Row {
  const char* what;
  Texts pending, focus;
  const char* f;
  Texts unexpanded;
  std::vector<Child> children;
};

void run(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.what) + ": " + r.f);
    // The unexpanded set is the context, and in these rows it holds f itself.
    expectChildren(expand(L(r.pending), L(r.focus), P(r.f), S(r.unexpanded)), r.children);
  }
}

// Without a focus, picking rows choose the first eventuality of the context, then of the new
// formulas, and drop it from pending.
TEST(Expand, RowsWithoutFocus) {
  // "- TRUE", "- FALSE", "- ( X p )" and "X p" pick nothing and keep pending whole, even with "F
  // r" in the context. "picked from new" finds no eventuality in its context, so "F p" comes from
  // the new formulas and leaves pending, which keeps "F q". "p & p" and "p <-> p" show that the
  // new formulas form a set.
  run({
      {"plain, no pick", {"F r"}, {}, "- TRUE", {"- TRUE", "F r"}, {{{}, {}, {"F r"}}}},
      {"plain, no pick", {"F r"}, {}, "- FALSE", {"F r", "- FALSE"}, {{{}, {}, {"F r"}}}},
      {"plain, no pick", {"F q"}, {}, "- ( X p )", {"- ( X p )", "F q"},
       {{{"X ( - p )"}, {}, {"F q"}}}},
      {"no eventuality", {"F s"}, {}, "- ( - p )", {"- ( - p )", "q"}, {{{"p"}, {}, {"F s"}}}},
      {"picked from new", {"F p", "F q"}, {}, "- ( - ( F p ) )", {"- ( - ( F p ) )"},
       {{{"F p"}, {"F p"}, {"F q"}}}},
      {"set", {}, {}, "p & p", {"p & p"}, {{{"p"}, {}, {}}}},
      {"context first", {"F s"}, {}, "p & ( F q )", {"p & ( F q )", "r", "F s"},
       {{{"p", "F q"}, {"F s"}, {}}}},
      {"not pending", {"F s"}, {}, "p & ( F q )", {"p & ( F q )", "r"},
       {{{"p", "F q"}, {"F q"}, {"F s"}}}},
      {"or", {}, {}, "p | ( F q )", {"p | ( F q )"},
       {{{"p"}, {}, {}}, {{"F q"}, {"F q"}, {}}}},
      {"no NOT removed", {}, {}, "( - p ) -> q", {"( - p ) -> q"},
       {{{"- ( - p )"}, {}, {}}, {{"q"}, {}, {}}}},
      {"iff", {}, {}, "p <-> q", {"p <-> q"}, {{{"p", "q"}, {}, {}}, {{"- p", "- q"}, {}, {}}}},
      {"iff set", {}, {}, "p <-> p", {"p <-> p"}, {{{"p"}, {}, {}}, {{"- p"}, {}, {}}}},
      {"as OR", {"F s", "F r"}, {}, "- ( p & q )", {"- ( p & q )", "F r"},
       {{{"- p"}, {"F r"}, {"F s"}}, {{"- q"}, {"F r"}, {"F s"}}}},
      {"as AND", {}, {}, "- ( p | ( G q ) )", {"- ( p | ( G q ) )"},
       {{{"- p", "- ( G q )"}, {"- ( G q )"}, {}}}},
      {"as AND", {}, {}, "- ( p -> q )", {"- ( p -> q )"}, {{{"p", "- q"}, {}, {}}}},
      {"not iff", {}, {}, "- ( p <-> q )", {"- ( p <-> q )"},
       {{{"p", "- q"}, {}, {}}, {{"- p", "q"}, {}, {}}}},
      {"always", {}, {}, "G p", {"G p"}, {{{"p", "X ( G p )"}, {}, {}}}},
      {"always", {}, {}, "- ( F p )", {"- ( F p )"}, {{{"- p", "X ( - ( F p ) )"}, {}, {}}}},
      {"eventually", {}, {}, "F p", {"F p"},
       {{{"p"}, {}, {}}, {{"- p", "X ( F p )"}, {}, {}}}},
      {"eventually", {}, {}, "- ( G p )", {"- ( G p )"},
       {{{"- p"}, {}, {}}, {{"p", "X ( - ( G p ) )"}, {}, {}}}},
      {"until", {}, {}, "p U q", {"p U q"},
       {{{"q"}, {}, {}}, {{"p", "- q", "X ( p U q )"}, {}, {}}}},
      {"not until", {}, {}, "- ( p U q )", {"- ( p U q )"},
       {{{"- p", "- q"}, {}, {}}, {{"- q", "X ( - ( p U q ) )"}, {}, {}}}},
      {"elementary", {"F r"}, {}, "X p", {"X p", "F r"}, {{{}, {}, {"F r"}}}},
  });
}

// With a focus other than f every child is plain and keeps focus and pending.
TEST(Expand, RowsWithAnotherFocus) {
  // Compare the "or" row without a focus: there "F q" in the second child became the focus, while
  // here "F r" does not and "F q" stays.
  run({
      {"X u waits", {"F s"}, {"X ( r U p )"}, "F q", {"F q", "X ( r U p )"},
       {{{"q"}, {"X ( r U p )"}, {"F s"}}, {{"- q", "X ( F q )"}, {"X ( r U p )"}, {"F s"}}}},
      {"other eventuality", {}, {"F q"}, "p | ( F r )", {"p | ( F r )", "F q"},
       {{{"p"}, {"F q"}, {}}, {{"F r"}, {"F q"}, {}}}},
      {"other eventuality", {"F p"}, {"F q"}, "p U r", {"p U r", "F q"},
       {{{"r"}, {"F q"}, {"F p"}}, {{"p", "- r", "X ( p U r )"}, {"F q"}, {"F p"}}}},
      {"plain row", {}, {"F q"}, "- ( X p )", {"- ( X p )"}, {{{"X ( - p )"}, {"F q"}, {}}}},
      {"elementary", {}, {"F q"}, "- p", {"- p"}, {{{}, {"F q"}, {}}}},
  });
}

// The focused eventuality itself: the first child fulfils it now and picks afresh, the second
// postpones it by X u with u built from the context formula k.
TEST(Expand, FocusedRows) {
  // For "k = - r" the context is the unexpanded set without f, {G q, q, r}. "G q" and its kernel
  // "q" leave, so k is "- r", and the second child gets "X ( ( - r ) U p )", which is also its
  // focus. For an until the left side becomes p AND k, or just FALSE when k is FALSE; k is FALSE
  // when every context formula leaves.
  run({
      {"k = - r", {}, {"F p"}, "F p", {"F p", "G q", "q", "r"},
       {{{"p"}, {}, {}},
        {{"- p", "X ( ( - r ) U p )"}, {"X ( ( - r ) U p )"}, {}}}},
      {"first child picks, second keeps pending", {"F s", "F t"}, {"F p"}, "F p",
       {"r", "F p", "F s"},
       {{{"p"}, {"F s"}, {"F t"}},
        {{"- p", "X ( ( ( - r ) | ( - ( F s ) ) ) U p )"},
         {"X ( ( ( - r ) | ( - ( F s ) ) ) U p )"},
         {"F s", "F t"}}}},
      {"k = FALSE", {}, {"F p"}, "F p",
       {"F p", "G q", "q", "X ( G q )", "- ( F r )", "- r", "X ( - ( F s ) )", "- s"},
       {{{"p"}, {}, {}}, {{"- p", "X ( FALSE U p )"}, {"X ( FALSE U p )"}, {}}}},
      {"empty context", {}, {"F p"}, "F p", {"F p"},
       {{{"p"}, {}, {}}, {{"- p", "X ( FALSE U p )"}, {"X ( FALSE U p )"}, {}}}},
      {"not always", {}, {"- ( G p )"}, "- ( G p )", {"- ( G p )", "r"},
       {{{"- p"}, {}, {}},
        {{"p", "X ( ( - r ) U ( - p ) )"}, {"X ( ( - r ) U ( - p ) )"}, {}}}},
      {"until", {}, {"p U q"}, "p U q", {"p U q", "r"},
       {{{"q"}, {}, {}},
        {{"p", "- q", "X ( ( p & ( - r ) ) U q )"}, {"X ( ( p & ( - r ) ) U q )"}, {}}}},
      {"until, k = FALSE", {}, {"p U q"}, "p U q", {"p U q"},
       {{{"q"}, {}, {}}, {{"p", "- q", "X ( FALSE U q )"}, {"X ( FALSE U q )"}, {}}}},
      {"until, a = FALSE", {}, {"FALSE U q"}, "FALSE U q", {"FALSE U q", "r"},
       {{{"q"}, {}, {}}, {{"FALSE", "- q", "X ( FALSE U q )"}, {"X ( FALSE U q )"}, {}}}},
      // Not in the unexpanded formulas any more: the whole unexpanded list is the context.
      {"already expanded", {}, {"F p"}, "F p", {"G r", "p", "q"},
       {{{"p"}, {}, {}},
        {{"- p", "X ( ( ( - p ) | ( - q ) ) U p )"}, {"X ( ( ( - p ) | ( - q ) ) U p )"}, {}}}},
  });
}

// Negations join in a right-nested disjunction in set order. A negated "- s" becomes "s" rather
// than gaining a second NOT, and the empty set gives FALSE.
TEST(Expand, NegDisjAndContextFormula) {
  struct Row {
    Texts set;
    const char* negDisj;
  };
  const Row rows[] = {
      {{}, "FALSE"},
      {{"r"}, "- r"},
      {{"r", "- s"}, "( - r ) | s"},
      {{"r", "- ( - s )", "G t"}, "( - r ) | ( ( - s ) | ( - ( G t ) ) )"},
  };
  for (const Row& r : rows) EXPECT_EQ(negDisj(S(r.set)), P(r.negDisj)) << r.negDisj;

  EXPECT_EQ(contextFormula(S({"r", "- s"})), P("( - r ) | s"));
  EXPECT_EQ(contextFormula(S({})), FALSE());
  // Always-formulas leave k, and so do their kernels; other formulas stay in order.
  EXPECT_EQ(contextFormula(S({"t", "X ( G q )", "q", "X ( - ( F s ) )", "- s", "G ( p & q )"})),
            P("- t"));
  // "G ( p | q )" and its kernel leave, while "p & q" stays and is negated whole.
  EXPECT_EQ(contextFormula(S({"p & q", "G ( p | q )", "p | q", "- ( - s )"})),
            P("( - ( p & q ) ) | ( - s )"));

  // Many always-formulas whose kernels the context does not hold otherwise: the kernels are built
  // for the test and must live as long as it (AddressSanitizer saw them freed too early).
  FormulaList context;
  // The kernel of each "- ( F c )" is "- c", so "- m" leaves with them; "z" is no kernel and gives
  // k = "- z".
  for (char c = 'a'; c <= 'z'; ++c) context.push_back(NOT(F(VAR(c))));
  context.push_back(NOT(VAR('m')));
  context.push_back(VAR('z'));
  EXPECT_EQ(contextFormula(mkSet(context)), NOT(VAR('z')));
}

// focusAlt gives the fulfilling child: the new formulas as a set, the focus picked first from the
// context and then from the new formulas, and the picked eventuality dropped from pending. In the
// last row "X ( F r )" is not itself an eventuality, so "- ( G q )" is picked from the new
// formulas.
TEST(Expand, FocusAlt) {
  struct Row {
    Texts newFormulas, context, pending;
    Child child;
  };
  const Row rows[] = {
      {{"F q", "p"}, {"r", "F s"}, {"F s", "F q"}, {{"F q", "p"}, {"F s"}, {"F q"}}},
      {{"F q", "p"}, {"r"}, {"F s", "F q", "F t"}, {{"F q", "p"}, {"F q"}, {"F s", "F t"}}},
      {{"p", "p"}, {"r"}, {"F s"}, {{"p"}, {}, {"F s"}}},
      {{"p", "- ( G q )"}, {"X ( F r )"}, {}, {{"p", "- ( G q )"}, {"- ( G q )"}, {}}},
  };
  for (const Row& r : rows)
    expectChildren({focusAlt(L(r.newFormulas), S(r.context), L(r.pending))}, {r.child});
}

}  // namespace
}  // namespace pltl
