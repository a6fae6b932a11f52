#include "tableau/acceptance.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "tableau/classify.h"
#include "tableau/loop_ops.h"
#include "tableau/loop_truth.h"
#include "tableau/step.h"

#include "formula_texts.h"

namespace pltl {
namespace {

// The acceptance test step by step as first written, over the whole branch each time: the
// reference that the indexed test must agree with.
Acceptance reference(const Branch& b) {
  const auto nodes = b.nodes();
  const FormulaSet& last = nodes.back()->formulas;
  if (isEmpty(last)) return {true, std::nullopt};
  std::size_t p = 0;
  while (p + 1 < nodes.size() && !loopStart(last, nodes[p]->formulas)) ++p;
  if (p + 1 == nodes.size()) return {false, std::nullopt};
  bool newState = false;
  for (std::size_t i = p + 1; i < nodes.size(); ++i) newState = newState || nodes[i]->opensState();
  if (!newState) return {false, std::nullopt};
  std::vector<IndexedState> states;
  FormulaList loopEvs, focused;
  for (std::size_t i = p; i < nodes.size(); ++i) {
    states.push_back({i - p, nodes[i]->formulas.elems(), nodes[i]->opensState()});
    for (const Formula& f : nodes[i]->unexpanded)
      if (isEventuality(f)) loopEvs.push_back(f);
    if (i + 1 < nodes.size())
      for (const Formula& f : nodes[i]->focus) focused.push_back(f);
  }
  FormulaList owed = minus(nodes[p]->pending, focused);
  for (const Formula& e : owed)
    if (isIn(loopEvs, e) && !fulfills(states, e)) return {false, p};
  return {true, p};
}

TEST(LoopStart, CoversAfterMergingAndDroppingFulfilledEventualities) {
  struct Case {
    Texts last, y;
    bool covers;
  };
  const Case cases[] = {
      {{"p"}, {"p", "q"}, true},
      {{"p", "q"}, {"p"}, false},
      {{"a", "X (G a)"}, {"G a"}, true},  // the unfolding of y counts
      {{"- b", "X (- (F b))"}, {"- (F b)"}, true},
      {{"F p", "p"}, {"p"}, true},  // F p is fulfilled in last
      {{"F p"}, {"p"}, false},
      {{"- (G p)", "- p"}, {"- p"}, false},        // NOT (G p) is never dropped
      {{"X ((p | q) U b)"}, {"X (p U b)"}, true},  // merged with y's until
      {{"X (p U b)"}, {"X ((p | q) U b)"}, false},
      {{"F (X (FALSE U b))", "X (p U b)"}, {"X (FALSE U b)"}, true},  // goal brought in by y
      {{}, {"p"}, true},
  };
  CoverTable table;
  for (const Case& c : cases) {
    EXPECT_EQ(loopStart(S(c.last), S(c.y)), c.covers);
    const auto l = table.intern(makeNode({}, S(c.last), {}, {}));
    const auto y = table.intern(makeNode({}, S(c.y), {}, {}));
    EXPECT_EQ(table.covers(l, y), c.covers);
  }
}

TEST(IsModelBranch, HandBuiltBranches) {
  struct Case {
    const char* name;
    std::vector<NodeTexts> nodes;
    bool accepted;
  };
  const Case cases[] = {
      {"empty root", {{{}, {}, {}, {}}}, true},
      {"empty last node", {{{}, {"p", "F q"}, {"F q"}, {}}, {{}, {}, {}, {}}}, true},
      {"root with formulas", {{{}, {"p"}, {}, {}}}, false},
      {"nothing covers the last node", {{{}, {"p"}, {}, {}}, {{}, {"q"}, {}, {}}}, false},
      {"loop without a new state",
       {{{}, {"G a"}, {}, {}}, {{"G a"}, {"a", "X (G a)"}, {}, {}}},
       false},
      // Only the first covering node is tried, even when a later one would pass.
      {"first loop start owes F b",
       {{{}, {"p", "F b"}, {"F b"}, {}}, {{}, {"p", "F b"}, {}, {}}, {{}, {"p", "F b"}, {}, {}}},
       false},
      {"later loop start alone", {{{}, {"p", "F b"}, {}, {}}, {{}, {"p", "F b"}, {}, {}}}, true},
      {"owed but in focus before the last node",
       {{{}, {"p", "F b"}, {"F b"}, {}},
        {{}, {"p", "F b"}, {}, {"F b"}},
        {{}, {"p", "F b"}, {}, {}}},
       true},
      {"owed and in focus at the last node only",
       {{{}, {"p", "F b"}, {"F b"}, {}},
        {{}, {"p", "F b"}, {}, {}},
        {{}, {"p", "F b"}, {}, {"F b"}}},
       false},
      {"owed, standing on no loop node", {{{}, {"p"}, {"F b"}, {}}, {{}, {"p"}, {}, {}}}, true},
      {"owed, only inside a formula of the loop start",
       {{{}, {"p", "X (F b)"}, {"F b"}, {}}, {{}, {"p", "X (F b)"}, {}, {}}},
       true},
      {"owed, standing on a later loop node",
       {{{}, {"p"}, {"F b"}, {}}, {{}, {"p", "F b"}, {}, {}}, {{}, {"p"}, {}, {}}},
       false},
      {"owed and fulfilled",
       {{{}, {"p"}, {"F b"}, {}}, {{}, {"p", "F b", "b"}, {}, {}}, {{}, {"p"}, {}, {}}},
       true},
      {"owed NOT (G g) fulfilled by a double negation",
       {{{}, {"p"}, {"- (G (- b))"}, {}},
        {{}, {"p", "- (G (- b))", "b"}, {}, {}},
        {{}, {"p"}, {}, {}}},
       true},
  };
  for (const Case& c : cases) {
    const Branch b = branchOf(c.nodes);
    EXPECT_EQ(isModelBranch(b), c.accepted) << c.name;
    EXPECT_EQ(reference(b).accepted, c.accepted) << c.name;
  }
}

TEST(IsModelBranch, AlwaysAThroughTheEngine) {
  Branch root = initialTableau(S({"G a"}))[0];
  EXPECT_FALSE(isModelBranch(root));
  Branch expanded = expandBranch(root)[0];
  EXPECT_FALSE(isModelBranch(expanded));  // covered by the root, but no new state yet
  Branch next = expandBranch(expanded)[0];
  const Acceptance a = acceptance(next);
  EXPECT_TRUE(a.accepted);
  EXPECT_EQ(a.loopStart, std::optional<std::size_t>(0));
}

TEST(IsModelBranch, TheIndexForgetsTheNodesOfBranchesLeftBehind) {
  const Branch root = branchOf({{{}, {"p"}, {"F b"}, {}}});
  auto grow = [](const Branch& b, const NodeTexts& n) { return b.grow(N(n)); };
  const Branch withB = grow(root, {{}, {"p", "F b", "b"}, {}, {}});
  const Branch withoutB = grow(root, {{}, {"p", "F b"}, {}, {}});
  const Branch fulfilled = grow(withB, {{}, {"p"}, {}, {}});
  const Branch owing = grow(withoutB, {{}, {"p"}, {}, {}});
  ASSERT_FALSE(isModelBranch(owing));
  CoverTable table;
  BranchIndex index(table);
  for (const Branch& b : {root, withB, fulfilled, withoutB, owing, fulfilled, owing}) {
    index.moveTo(b);
    EXPECT_EQ(index.test().accepted, reference(b).accepted) << b.size();
  }
}

// Walks the tableau of s depth first, keeping one index up to date as the walks do, and compares
// it on every branch with the reference.
void walkAndCompare(const FormulaSet& s, CoverTable& table, int maxBranches) {
  BranchIndex index(table);
  std::vector<Branch> stack = initialTableau(s);
  for (int visited = 0; !stack.empty() && visited < maxBranches; ++visited) {
    Branch b = stack.back();
    stack.pop_back();
    index.moveTo(b);
    const Acceptance got = index.test();
    const Acceptance want = reference(b);
    ASSERT_EQ(got.accepted, want.accepted) << "branch of " << b.size();
    ASSERT_EQ(got.loopStart, want.loopStart) << "branch of " << b.size();
    if (got.accepted || !lastNodeConsistent(b)) continue;
    Tableau kids = expandBranch(b);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
}

// A random formula over the atoms a, b, c with about `size` operators.
Formula randomFormula(std::mt19937& rng, int size) {
  if (size <= 0) return VAR(static_cast<char>('a' + rng() % 3));
  const int k = static_cast<int>(rng() % 10);
  const int left = static_cast<int>(rng() % static_cast<unsigned>(size));
  auto sub = [&](int n) { return randomFormula(rng, n); };
  switch (k) {
    case 0:
      return NOT(sub(size - 1));
    case 1:
      return AND(sub(left), sub(size - 1 - left));
    case 2:
      return OR(sub(left), sub(size - 1 - left));
    case 3:
      return IMPLIES(sub(left), sub(size - 1 - left));
    case 4:
      return G(sub(size - 1));
    case 5:
      return F(sub(size - 1));
    case 6:
      return X(sub(size - 1));
    case 7:
      return U(sub(left), sub(size - 1 - left));
    case 8:
      return NOT(G(sub(size - 1)));
    default:
      return IFF(sub(left), sub(size - 1 - left));
  }
}

TEST(IsModelBranch, TheIndexAgreesWithTheReferenceOnRandomSets) {
  std::mt19937 rng(20240611);
  for (int i = 0; i < 200; ++i) {
    FormulaList fs;
    const int n = 1 + static_cast<int>(rng() % 3);
    for (int j = 0; j < n; ++j) fs.push_back(randomFormula(rng, 3 + static_cast<int>(rng() % 6)));
    CoverTable table;
    walkAndCompare(mkSet(fs), table, 300);
    if (HasFatalFailure()) return;
  }
}

// A tiny cover table forces it to be emptied and the index to take new ids all the time.
TEST(IsModelBranch, TheIndexAlongAWalkAgreesWithTheReference) {
  const std::vector<Texts> sets = {
      {"a U (G b)"},
      {"(G (F p)) -> (F (G p))"},
      {"G b", "X (F b)", "F b"},
      {"G (F a)", "G (F b)", "G (a -> (X (- a)))"},
      {"G ((p | q) -> (X (r U s)))", "F p", "G (- s)"},
      {"(F a) & (G (a -> (X ((- a) U b))))"},
      {"G (X p)", "G (- b)", "F b"},
      {"- (G (p | (X q)))", "G (F (p & q))"},
      {"(a U b) U (c U d)", "G (- d)"},
      {"G (a <-> (X (- a)))", "F (G a)"},
  };
  for (const Texts& set : sets)
    for (std::size_t maxFormulas : {std::size_t{1} << 21, std::size_t{8}}) {
      SCOPED_TRACE(set[0]);
      CoverTable table(maxFormulas, 16);
      walkAndCompare(S(set), table, 3000);
    }
}

// Sets whose first branch grows for thousands of nodes through the same few states without ever
// being accepted: the index judges such loops on one node of each kind, also where the eventuality
// looks through X at the states that follow.
TEST(IsModelBranch, LongLoopsOfFewKindsAgreeWithTheReference) {
  const std::vector<Texts> sets = {
      {"G (X ((F (G b)) U a))"},
      {"G (X ((F (X (G b))) U a))"},
      {"G (F (X (X b)))", "G (- b)", "G (a <-> (X (- a)))"},
      {"G (F (b & (X (- b))))", "G ((X b) <-> (- b))"},
      {"G (a <-> (X (X (- a))))", "F (G (a & (X a)))"},
      {"G (X ((F (X (X (G b)))) U a))"},
      {"G (X ((F (b & (X (X (- b))))) U a))", "G (b <-> (X b))"},
  };
  for (const Texts& set : sets) {
    SCOPED_TRACE(set[0]);
    CoverTable table;
    walkAndCompare(S(set), table, 1500);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace pltl
