/*
 * Tests expandBranch, which returns the successors of a tableau branch, each the branch plus one
 * new node. A node is checked through four lists in this order: expanded, unexpanded, pending and
 * focus. Table rows go through run, which puts the row's node after a fixed first node; FromRoots
 * starts instead from initialTableau. Longer cases feed a successor back into expandBranch, so the
 * order of the returned successors matters.
 */
#include "tableau/step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_texts.h"

namespace pltl {
namespace {

// Only the first branch of the initial tableau for the set is used.
Branch root(const Texts& set) { return initialTableau(S(set)).front(); }

// Each successor extends br by exactly one node, the expected one, fields in stored order.
void expectSuccessors(const Branch& br, const Tableau& got, const std::vector<NodeTexts>& want) {
  // A size mismatch stops the helper here, so got[i] and want[i] are never read out of range
  // below.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("successor " + std::to_string(i + 1));
    // Exactly one node longer, with parent() equal to br, means expansion left every earlier node
    // of the branch as it was.
    ASSERT_EQ(got[i].size(), br.size() + 1);
    EXPECT_EQ(got[i].parent(), br);
    const TableauNode& n = got[i].last();
    // The two sets are compared through elems(), so their stored order must match, not just their
    // contents.
    EXPECT_EQ(n.expanded.elems(), L(want[i].expanded));
    EXPECT_EQ(n.unexpanded.elems(), L(want[i].unexpanded));
    EXPECT_EQ(n.pending, L(want[i].pending));
    EXPECT_EQ(n.focus, L(want[i].focus));
  }
}

// The successors are listed in the order expandBranch returns them; what labels the trace.
struct Row {
  const char* what;
  NodeTexts last;
  std::vector<NodeTexts> successors;
};

void run(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The first node, holding q unexpanded, gives each row's node a parent, so every branch here
    // has two nodes before expansion.
    const Branch br = Branch(N({{}, {"q"}, {}, {}})).grow(N(r.last));
    expectSuccessors(br, expandBranch(br), r.successors);
  }
}

TEST(ExpandBranch, ExpansionSteps) {
  run({
      {"first non-elementary formula", {{}, {"p", "X q", "G p", "F q"}, {"F q"}, {}},
       {{{"G p"}, {"p", "X q", "F q", "X ( G p )"}, {}, {"F q"}}}},
      {"focus first", {{}, {"G p", "F q", "r"}, {}, {"F q"}},
       {{{"F q"}, {"G p", "r", "q"}, {}, {}},
        {{"F q"}, {"G p", "r", "- q", "X ( ( - r ) U q )"}, {}, {"X ( ( - r ) U q )"}}}},
      {"X u waits for the state step",
       {{"F q"}, {"X ( r U q )", "s | t", "p"}, {"F s"}, {"X ( r U q )"}},
       {{{"F q", "s | t"}, {"X ( r U q )", "p", "s"}, {"F s"}, {"X ( r U q )"}},
        {{"F q", "s | t"}, {"X ( r U q )", "p", "t"}, {"F s"}, {"X ( r U q )"}}}},
      {"NOT TRUE only moves", {{}, {"- TRUE", "p"}, {}, {}}, {{{"- TRUE"}, {"p"}, {}, {}}}},
  });
}

TEST(ExpandBranch, StateSteps) {
  // In the first row, X q and X (- r) become q and - r in the next node, while p, the expanded G s
  // and the pending F t are not carried into it.
  run({
      {"next in the order of w", {{"G s"}, {"X q", "p", "X ( - r )"}, {"F t"}, {}},
       {{{}, {"q", "- r"}, {}, {}}}},
      {"simplified, repeats removed", {{}, {"X p", "X ( - ( - p ) )", "X ( G ( G q ) )"}, {}, {}},
       {{{}, {"p", "G q"}, {}, {}}}},
      {"focus picked afresh", {{}, {"X ( G ( F p ) )", "X ( F q )"}, {}, {}},
       {{{}, {"G ( F p )", "F q"}, {"F p"}, {"F q"}}}},
      {"none in next", {{}, {"X ( G ( F p ) )", "q"}, {"F s"}, {"F p"}},
       {{{}, {"G ( F p )"}, {"F p"}, {}}}},
      {"pursuit carried on", {{}, {"X ( F q )", "X ( r U p )"}, {}, {"X ( r U p )"}},
       {{{}, {"F q", "r U p"}, {"F q"}, {"r U p"}}}},
      {"pursuit ends", {{"F p"}, {"- p", "X ( FALSE U p )"}, {}, {"X ( FALSE U p )"}},
       {{{}, {"p"}, {}, {}}}},
      {"nothing next", {{"F p"}, {"p", "- q", "TRUE", "FALSE"}, {"F q"}, {}}, {{{}, {}, {}, {}}}},
  });
}

// From a root: the fixtures of whole first steps.
TEST(ExpandBranch, FromRoots) {
  {
    SCOPED_TRACE("contradiction is stepped over");
    const Branch br = root({"p", "- p"});
    // The contradiction does not end the branch: one successor with four empty lists follows.
    expectSuccessors(br, expandBranch(br), {{{}, {}, {}, {}}});
  }
  {
    SCOPED_TRACE("G p");
    const Branch br = root({"G p"});
    const Tableau t1 = expandBranch(br);
    expectSuccessors(br, t1, {{{"G p"}, {"p", "X ( G p )"}, {}, {}}});
    // The state step after p and X (G p) leaves a node holding only G p again.
    expectSuccessors(t1[0], expandBranch(t1[0]), {{{}, {"G p"}, {}, {}}});
  }
  {
    SCOPED_TRACE("F p");
    const Branch br = root({"F p"});
    const Tableau t1 = expandBranch(br);
    expectSuccessors(br, t1,
                     {{{"F p"}, {"p"}, {}, {}},
                      {{"F p"}, {"- p", "X ( FALSE U p )"}, {}, {"X ( FALSE U p )"}}});
    // X (FALSE U p) yields just p with no focus, which matches simplify's FALSE U b rewrite.
    expectSuccessors(t1[1], expandBranch(t1[1]), {{{}, {"p"}, {}, {}}});
  }
  {
    SCOPED_TRACE("F p, r");
    const Branch br = root({"F p", "r"});
    const Tableau t1 = expandBranch(br);
    ASSERT_EQ(t1.size(), 2u);
    // Only the second successor is checked here, wrapped as a one-branch tableau.
    expectSuccessors(br, {t1[1]},
                     {{{"F p"}, {"r", "- p", "X ( ( - r ) U p )"}, {}, {"X ( ( - r ) U p )"}}});
    expectSuccessors(t1[1], expandBranch(t1[1]), {{{}, {"( - r ) U p"}, {}, {"( - r ) U p"}}});
  }
  {
    // The second step picks F p, already broken up, as the focus; the third breaks it up again.
    SCOPED_TRACE("F p, (F p) & q, G r");
    const Branch br = root({"F p", "( F p ) & q", "G r"});
    const Tableau t1 = expandBranch(br);
    ASSERT_EQ(t1.size(), 2u);
    expectSuccessors(br, {t1[0]}, {{{"F p"}, {"( F p ) & q", "G r", "p"}, {}, {}}});
    const Tableau t2 = expandBranch(t1[0]);
    // F p, already in expanded, is picked as the focus again, so the next step breaks it up a
    // second time.
    expectSuccessors(t1[0], t2, {{{"F p", "( F p ) & q"}, {"G r", "p", "q"}, {}, {"F p"}}});
    expectSuccessors(
        t2[0], expandBranch(t2[0]),
        {{{"F p", "( F p ) & q"}, {"G r", "p", "q"}, {}, {}},
         {{"F p", "( F p ) & q"},
          {"G r", "p", "q", "- p", "X ( ( ( - p ) | ( - q ) ) U p )"},
          {},
          {"X ( ( ( - p ) | ( - q ) ) U p )"}}});
  }
}

// Each single G or F of a nested pair survives into the next state.
TEST(ExpandBranch, NextStateKeepsOneOfNestedGOrF) {
  const Branch g = root({"X ( G ( G ( a & c ) ) )"});
  // Only one G of the nested pair is dropped, leaving G (a & c).
  expectSuccessors(g, expandBranch(g), {{{}, {"G ( a & c )"}, {}, {}}});
  const Branch f = root({"X ( F ( F p ) )", "X ( - p )"});
  expectSuccessors(f, expandBranch(f), {{{}, {"F p", "- p"}, {}, {"F p"}}});
}

// NOT TRUE closes a branch by itself.
TEST(ExpandBranch, NotTrueClosesItsBranch) {
  EXPECT_TRUE(openBranches(initialTableau(S({"- TRUE"}))).empty());
  const Branch br = root({"TRUE -> c", "- c"});
  const Tableau t = expandBranch(br);
  ASSERT_EQ(t.size(), 2u);
  // Expanding TRUE -> c puts - TRUE after - c on the first branch, and it closes that branch as
  // well as the one holding c.
  EXPECT_EQ(t[0].last().unexpanded.elems(), L({"- c", "- TRUE"}));
  EXPECT_TRUE(openBranches(t).empty());
}

}  // namespace
}  // namespace pltl
