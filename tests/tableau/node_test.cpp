/*
 * Checks tableau nodes and the branches built from them. The fast consistency test and the dedup
 * helper are held to simple reference versions, on fixed rows and on seeded random lists. Nodes
 * are checked for their combined formula set, hash and equality, and branches for sharing their
 * prefix when grown and for releasing a very long chain. The branch filters, the one-node initial
 * tableau, and growBranch, which adds one child per expansion alternative, come last.
 */
#include "tableau/node.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "formula_texts.h"

namespace pltl {
namespace {

// Overloads the header's N with the four lists given directly; pending and focus default to empty.
TableauNode N(const Texts& expanded, const Texts& unexpanded, const Texts& pending = {},
              const Texts& focus = {}) {
  return makeNode(S(expanded), S(unexpanded), L(pending), L(focus));
}

// Fields in their stored order, which decides later expansion.
void expectNode(const TableauNode& n, const Texts& expanded, const Texts& unexpanded,
                const Texts& pending, const Texts& focus) {
  EXPECT_EQ(n.expanded.elems(), L(expanded));
  EXPECT_EQ(n.unexpanded.elems(), L(unexpanded));
  EXPECT_EQ(n.pending, L(pending));
  EXPECT_EQ(n.focus, L(focus));
}

// Reference version: folds from the right, each element seeing the rest of the list after it,
// starting from true.
bool consistentByFold(const FormulaList& xs) {
  return foldrWithTail([](const Formula& x, std::span<const Formula> rest,
                          bool acc) { return consStep(x, rest, acc); },
                       true, xs);
}

TEST(Consistent, Cases) {
  struct Row {
    Texts xs;
    bool consistent;
  };
  // The test goes by form only: "- ( - p )" clashes with "- p", which it negates, but not with
  // "p". Likewise "X ( - p )" beside "- ( X p )" is not seen as a clash.
  const Row rows[] = {
      {{}, true},
      {{"FALSE"}, false},
      {{"TRUE"}, true},
      // NOT TRUE is contradictory by itself, like FALSE; NOT FALSE is not.
      {{"- TRUE"}, false},
      {{"p", "- TRUE", "q"}, false},
      {{"TRUE", "- TRUE"}, false},
      {{"- FALSE"}, true},
      {{"p", "- p"}, false},
      {{"- p", "p"}, false},
      {{"- ( - p )", "- p"}, false},
      {{"- ( - p )", "p"}, true},
      {{"G p", "- ( G p )"}, false},
      {{"F p", "- p"}, true},
      {{"p", "q", "r", "X ( - p )", "- ( X p )"}, true},
      {{"p", "q", "r", "s", "X p", "- ( X p )"}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(L(r.xs)));
    EXPECT_EQ(consistent(L(r.xs)), r.consistent);
    EXPECT_EQ(consistentByFold(L(r.xs)), r.consistent);
  }
}

// The fast test against the fold it stands for, on lists short and long enough to take both of
// its lookup paths.
TEST(Consistent, AgreesWithTheFoldOnRandomLists) {
  // Twenty-six letters in five forms each give 130 formulas, among them direct negations of one
  // another, so random lists clash often.
  FormulaList pool;
  for (char c = 'a'; c <= 'z'; ++c) {
    pool.push_back(VAR(c));
    pool.push_back(NOT(VAR(c)));
    pool.push_back(NOT(NOT(VAR(c))));
    pool.push_back(G(VAR(c)));
    pool.push_back(NOT(G(VAR(c))));
  }
  std::mt19937 rng(7);
  int inconsistent = 0;
  for (int round = 0; round < 3000; ++round) {
    // Lengths run from 0 to 47. About one list in fifty gets FALSE or NOT TRUE inserted at any of
    // its size plus one positions.
    const std::size_t n = rng() % 48;
    FormulaList xs;
    for (std::size_t i = 0; i < n; ++i) xs.push_back(pool[rng() % pool.size()]);
    if (rng() % 50 == 0) {
      const auto at = xs.begin() + static_cast<std::ptrdiff_t>(rng() % (xs.size() + 1));
      xs.insert(at, rng() % 2 ? FALSE() : NOT(TRUE()));
    }
    const bool fold = consistentByFold(xs);
    ASSERT_EQ(consistent(xs), fold) << testing::PrintToString(xs);
    inconsistent += !fold;
  }
  // Both outcomes must be common, so the two versions cannot agree by giving one answer alone.
  EXPECT_GT(inconsistent, 300);
  EXPECT_LT(inconsistent, 2700);
}

TEST(FormulaSetHelpers, DistinctFormulasKeepsFirstOccurrencesAtAnySize) {
  std::mt19937 rng(11);
  FormulaList pool;
  for (char c = 'a'; c <= 'z'; ++c) pool.push_back(VAR(c)), pool.push_back(X(VAR(c)));
  // Sizes run from empty to 300, with 16 and 17 side by side; removeDuplicates is the reference.
  for (std::size_t n : {0u, 5u, 16u, 17u, 40u, 300u}) {
    FormulaList xs;
    for (std::size_t i = 0; i < n; ++i) xs.push_back(pool[rng() % pool.size()]);
    EXPECT_EQ(distinctFormulas(xs), removeDuplicates(xs)) << n;
  }
}

TEST(Node, FormulasAreExpandedThenNewUnexpanded) {
  const TableauNode n = N({"p", "q"}, {"r", "p", "s"});
  // "p" stands in both sets yet appears once, at its expanded place, while the unexpanded accessor
  // still shows it.
  EXPECT_EQ(nodeFormulas(n).elems(), L({"p", "q", "r", "s"}));
  EXPECT_EQ(nodeExpanded(n).elems(), L({"p", "q"}));
  EXPECT_EQ(nodeUnexpanded(n).elems(), L({"r", "p", "s"}));
  EXPECT_EQ(nodePending(makeNode({}, {}, L({"F p"}), {})), L({"F p"}));
  EXPECT_EQ(nodeFocus(makeNode({}, {}, {}, L({"F p"}))), L({"F p"}));
  // In these two cases opensState is true for the node whose expanded set is empty and false for
  // the other.
  EXPECT_TRUE(N({}, {"p"}).opensState());
  EXPECT_FALSE(n.opensState());

  // Large enough for the indexed union.
  FormulaList many, evens;
  for (char c = 'a'; c <= 'z'; ++c) many.push_back(VAR(c));
  for (std::size_t i = 0; i < many.size(); i += 2) evens.push_back(many[i]);
  evens.push_back(X(VAR('a')));
  // All 26 variables are expanded and every even one is repeated as unexpanded, so only "X a" is
  // new and it comes last.
  const TableauNode big = makeNode(mkSet(many), mkSet(evens), {}, {});
  FormulaList expected = many;
  expected.push_back(X(VAR('a')));
  EXPECT_EQ(big.formulas.elems(), expected);
}

TEST(Node, HashDependsOnTheFormulaSetOnly) {
  const TableauNode a = N({"p"}, {"q", "r"}, {"F p"});
  // The same three formulas, split or ordered differently, hash alike; pending is not part of the
  // hash.
  EXPECT_EQ(a.formulasHash, N({}, {"r", "p", "q"}).formulasHash);
  EXPECT_EQ(a.formulasHash, N({"r", "q"}, {"p", "q"}).formulasHash);
  EXPECT_NE(a.formulasHash, N({"p"}, {"q"}).formulasHash);
  EXPECT_NE(a.formulasHash, N({"p"}, {"q", "s"}).formulasHash);
  EXPECT_EQ(a.formulasHash, formulaSetHash(a.formulas.elems()));
}

TEST(Node, Equality) {
  struct Row {
    TableauNode a, b;
    bool equal;
  };
  // Order inside the two sets does not count, but the order of pending does, and so do the focus
  // and the split between the sets.
  const Row rows[] = {
      {N({}, {"p", "q"}, {"F r", "F s"}), N({}, {"q", "p"}, {"F r", "F s"}), true},
      {N({"p", "q"}, {"r"}), N({"q", "p"}, {"r"}), true},
      {N({}, {"p"}, {"F r", "F s"}), N({}, {"p"}, {"F s", "F r"}), false},
      {N({}, {"p"}, {}, {"F r"}), N({}, {"p"}, {}, {}), false},
      {N({}, {"p"}, {}, {"F r"}), N({}, {"p"}, {}, {"F s"}), false},
      // Same formulas, split differently between the two sets.
      {N({"p"}, {"q"}), N({"q"}, {"p"}), false},
      {N({}, {"p"}), N({}, {"p", "q"}), false},
  };
  for (const Row& r : rows) {
    // Both directions are checked, so the comparison must be symmetric.
    EXPECT_EQ(r.a == r.b, r.equal);
    EXPECT_EQ(r.b == r.a, r.equal);
  }
}

TEST(Branch, GrowsSharingItsPrefix) {
  // grow leaves its receiver as it was: left and right both extend root, and parent gives back the
  // branch each was grown from.
  const Branch root(N({}, {"p | q"}));
  const Branch left = root.grow(N({"p | q"}, {"p"}));
  const Branch right = root.grow(N({"p | q"}, {"q"}));
  const Branch longer = left.grow(N({}, {}));

  EXPECT_TRUE(Branch().empty());
  EXPECT_EQ(Branch().size(), 0u);
  EXPECT_EQ(root.size(), 1u);
  EXPECT_EQ(longer.size(), 3u);
  EXPECT_EQ(longer.parent(), left);
  EXPECT_EQ(left.parent(), root);
  EXPECT_TRUE(root.parent().empty());
  EXPECT_EQ(right.last(), N({"p | q"}, {"q"}));
  const auto nodes = longer.nodes();
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0], &root.last());  // the very node, not a copy
  EXPECT_EQ(nodes[1], &left.last());
  EXPECT_EQ(*nodes[2], N({}, {}));
}

TEST(Branch, Equality) {
  const Branch root(N({}, {"s", "p | q"}));
  const Branch left = root.grow(N({"p | q"}, {"s", "p"}));
  // Built separately from equal nodes: nothing shared.
  const Branch again = Branch(N({}, {"p | q", "s"})).grow(N({"p | q"}, {"p", "s"}));
  const Branch otherRoot = Branch(N({}, {"p | q"})).grow(N({"p | q"}, {"s", "p"}));

  EXPECT_EQ(left, left);
  // Equal node by node counts as equal, though the sets list "s" in another order and nothing is
  // shared.
  EXPECT_EQ(left, again);
  EXPECT_NE(left, otherRoot);  // differs at the root only
  EXPECT_NE(left, root.grow(N({"p | q"}, {"s", "q"})));
  EXPECT_NE(left, root);
  EXPECT_NE(root, Branch());
  EXPECT_EQ(Branch(), Branch());
}

// Releasing a branch must not recurse once per node: two million would overflow the stack.
TEST(Branch, LongBranchesReleaseWithoutDeepRecursion) {
  constexpr std::size_t kLength = 2'000'000;
  const auto node = std::make_shared<const TableauNode>(N({}, {"p"}));
  Branch middle;
  {
    Branch b(N({}, {"q"}));
    for (std::size_t i = 1; i < kLength; ++i) {
      b = b.grow(node);
      // After iteration i the branch has i + 1 nodes, so middle takes the branch of exactly one
      // million nodes.
      if (i + 1 == kLength / 2) middle = b;
    }
    EXPECT_EQ(b.size(), kLength);
  }
  // The shared half survives the release of the whole.
  EXPECT_EQ(middle.size(), kLength / 2);
  EXPECT_EQ(middle.last(), *node);
  // The first node of middle is still the root built with "q".
  EXPECT_EQ(middle.nodes().front()->unexpanded.elems(), L({"q"}));
  middle = Branch();
  EXPECT_TRUE(middle.empty());
}

// lastNodeConsistent looks at the last node only, and "- TRUE" among the expanded formulas is
// enough to close b4. The filters keep input order: dropEmpty removes default-built branches,
// keepConsistent removes closed ones, and openBranches removes both.
TEST(Filters, KeepOrderAndDropEmptyAndInconsistentBranches) {
  const Branch b1(N({}, {"p", "- p"}));
  const Branch b2(N({}, {"p"}));
  const Branch b3 = Branch(N({}, {"p", "- p"})).grow(N({"q"}, {"r"}));  // only the last counts
  const Branch b4(N({"- TRUE"}, {}));

  EXPECT_FALSE(lastNodeConsistent(b1));
  EXPECT_TRUE(lastNodeConsistent(b3));
  EXPECT_FALSE(lastNodeConsistent(b4));
  EXPECT_EQ(dropEmpty({Branch(), b1, Branch(), b2}), (Tableau{b1, b2}));
  EXPECT_EQ(keepConsistent({b3, b1, b2, b4}), (Tableau{b3, b2}));
  EXPECT_EQ(openBranches({Branch(), b1, b2}), (Tableau{b2}));
  EXPECT_EQ(openBranches({b2, Branch(), b3, b4, b1}), (Tableau{b2, b3}));
  EXPECT_TRUE(openBranches({}).empty());
}

// The focus is the first eventuality, in the order eventualities are found, that stands in the set
// itself; the others go to pending. In {G ( F p ), F q, F p} the order is F p, F q, and F p stands
// in the set, so F p is the focus.
TEST(InitialTableau, RootPendingAndFocus) {
  struct Row {
    Texts set, pending, focus;
  };
  const Row rows[] = {
      {{"p"}, {}, {}},
      {{}, {}, {}},
      {{"F p", "F q"}, {"F q"}, {"F p"}},
      {{"G ( F p )"}, {"F p"}, {}},  // F p occurs only inside
      // The focus follows the order of the eventualities, not of the set.
      {{"G ( F p )", "F q", "F p"}, {"F q"}, {"F p"}},
      {{"G ( F p )", "F q"}, {"F p"}, {"F q"}},
      {{"( F p ) | ( - ( G q ) )", "- ( G q )"}, {"F p"}, {"- ( G q )"}},
      {{"p", "- p"}, {}, {}},  // no consistency test
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(L(r.set)));
    const Tableau t = initialTableau(S(r.set));
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].size(), 1u);
    expectNode(t[0].last(), {}, r.set, r.pending, r.focus);
  }
}

TEST(GrowBranch, OneChildPerAlternativeInOrder) {
  const Branch br(N({}, {"p & q", "r"}));
  // The expanded formula leaves the unexpanded set for the expanded one, and the new formulas
  // follow the remaining ones.
  const Tableau one = growBranch(P("p & q"), br, {{S({"p", "q"}), {}, {}}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].parent(), br);
  expectNode(one[0].last(), {"p & q"}, {"r", "p", "q"}, {}, {});

  // The parent's pending list and focus do not pass on by themselves.
  const Branch parent(N({"G s"}, {"r", "p | q", "s"}, {"F t"}, {"F u"}));
  const Tableau two =
      growBranch(P("p | q"), parent,
                 {{S({"p", "s", "G s"}), L({"F t"}), {}}, {S({"q", "r"}), {}, L({"F u"})}});
  ASSERT_EQ(two.size(), 2u);
  // Already expanded: not added again; already unexpanded: keeps its place.
  expectNode(two[0].last(), {"G s", "p | q"}, {"r", "s", "p"}, {}, {"F t"});
  expectNode(two[1].last(), {"G s", "p | q"}, {"r", "s", "q"}, {"F u"}, {});
  EXPECT_EQ(two[0].parent(), parent);
  EXPECT_EQ(two[1].parent(), parent);
  // No alternatives give no children, not a single child without new formulas.
  EXPECT_TRUE(growBranch(P("p | q"), parent, {}).empty());
}

// A focus may be broken up again after it has left the unexpanded formulas.
TEST(GrowBranch, FormulaAlreadyExpanded) {
  const Branch br(N({"F p", "q"}, {"G r", "p"}));
  // "F p" comes in again as new but is already expanded, so it is not added back; "p" already
  // stands, so only "s" joins.
  const Tableau t = growBranch(P("F p"), br, {{S({"p", "F p", "s"}), {}, {}}});
  ASSERT_EQ(t.size(), 1u);
  expectNode(t[0].last(), {"F p", "q"}, {"G r", "p", "s"}, {}, {});
  EXPECT_EQ(t[0].last().formulas.elems(), L({"F p", "q", "G r", "p", "s"}));
}

}  // namespace
}  // namespace pltl
