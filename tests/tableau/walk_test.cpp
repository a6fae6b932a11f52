#include "tableau/walk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "formula_texts.h"

namespace pltl {
namespace {

// The literals of the last node before the state step that opened the model's last state:
// enough to tell which branch the search delivered.
std::size_t modelLength(const FormulaSet& s) {
  auto m = modelsOf(s).next();
  return m ? m->size() : 0;
}

TEST(Walks, SmallSetsGiveTheirModelsAndCounts) {
  struct Case {
    Texts set;
    std::size_t modelNodes;  // 0: no model
    BranchCount count;
  };
  const Case cases[] = {
      {{}, 1, {1, 0}},
      {{"a"}, 2, {1, 0}},
      {{"a", "- a"}, 0, {0, 1}},
      {{"FALSE"}, 0, {0, 1}},
      {{"a", "- a", "F b"}, 0, {0, 1}},
      {{"a | b"}, 3, {2, 0}},
      {{"a", "(- a) | b"}, 3, {1, 1}},
      {{"a | a"}, 3, {1, 0}},  // equal siblings count once
      {{"a U (G b)"}, 4, {2, 1}},
      {{"(G (F p)) -> (F (G p))"}, 5, {4, 2}},
      {{"G b", "X (F b)", "F b"}, 4, {1, 1}},
      {{"- TRUE"}, 0, {0, 1}},
      {{"TRUE -> c", "- c"}, 0, {0, 2}},
  };
  for (const Case& c : cases) {
    const FormulaSet s = S(c.set);
    EXPECT_EQ(modelLength(s), c.modelNodes) << (c.set.empty() ? "" : c.set[0]);
    const CountResult r = branchCount(s);
    EXPECT_EQ(r.end, StopReason::none);
    EXPECT_EQ(r.count, c.count) << (c.set.empty() ? "" : c.set[0]);
  }
}

TEST(Walks, TheSearchDeliversAcceptedBranchesInWalkOrder) {
  // a | b: the branch through a first, then the one through b, then nothing.
  ModelSearch search = modelsOf(S({"a | b"}));
  auto first = search.next();
  auto second = search.next();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(isIn(first->nodes()[1]->formulas, VAR('a')));
  EXPECT_TRUE(isIn(second->nodes()[1]->formulas, VAR('b')));
  EXPECT_FALSE(search.next());
  EXPECT_EQ(search.end(), StopReason::none);

  // The inconsistent branch through NOT a is dropped; the one through b is delivered.
  auto m = modelsOf(S({"a", "(- a) | b"})).next();
  ASSERT_TRUE(m);
  EXPECT_TRUE(isIn(m->nodes()[1]->formulas, VAR('b')));
}

// The search postpones NOT (G a) for ever here, with an until formula one level deeper per state.
const Texts kEndless = {"- (G (- (G a)))", "X (G (- (G a)))", "- (G (G b))"};

// The nodes a model search of kEndless walked before the limits stopped it without a model.
std::uint64_t nodesBeforeBound(RunLimits& limits, StopReason why) {
  ModelSearch search = modelsOf(S(kEndless), &limits);
  EXPECT_FALSE(search.next());
  EXPECT_EQ(search.end(), why);
  return search.nodes();
}

TEST(Walks, LimitsStopBothWalksAndSayWhy) {
  RunLimits bound;
  bound.maxNodes = 500;
  // The walk never counts a node past the bound; it stops short of it only by the children of
  // the one expansion that would pass it.
  const std::uint64_t walked = nodesBeforeBound(bound, StopReason::nodeBound);
  EXPECT_LE(walked, 500u);
  EXPECT_GE(walked, 499u);

  // 2^12 branches, all open: the counts so far come with the stop.
  Texts lines = {"a | b", "c | d", "e | f", "g | h", "i | j", "k | l",
                 "m | n", "o | p", "q | r", "s | t", "u | v", "w | x"};
  const CountResult all = branchCount(S(lines));
  EXPECT_EQ(all.count, (BranchCount{4096, 0}));
  RunLimits countBound;
  countBound.maxNodes = 500;
  const CountResult part = branchCount(S(lines), &countBound);
  EXPECT_EQ(part.end, StopReason::nodeBound);
  EXPECT_LE(part.nodes, 500u);
  EXPECT_GT(part.count.openCount, 0u);
  EXPECT_LT(part.count.openCount, 4096u);

  std::atomic<bool> cancel{true};
  RunLimits cancelled;
  cancelled.cancel = &cancel;
  ModelSearch stopped = modelsOf(S({"a"}), &cancelled);
  EXPECT_FALSE(stopped.next());
  EXPECT_EQ(stopped.end(), StopReason::cancelled);
  RunLimits cancelledCount;
  cancelledCount.cancel = &cancel;
  EXPECT_EQ(branchCount(S(lines), &cancelledCount).end, StopReason::cancelled);

  // A cancel raised while the walk runs (here from the progress callback) stops it there.
  std::atomic<bool> later{false};
  std::vector<std::uint64_t> reports;
  RunLimits watched;
  watched.cancel = &later;
  watched.progressEvery = 1000;
  watched.progress = [&](std::uint64_t n) {
    reports.push_back(n);
    if (reports.size() == 3) later = true;
  };
  const CountResult r = branchCount(S(lines), &watched);
  EXPECT_EQ(r.end, StopReason::cancelled);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_GE(reports[0], 1000u);
  EXPECT_LT(reports[0], 1002u);
  EXPECT_LT(r.nodes, 3100u);
}

TEST(Walks, DeepeningFormulasAndLargeNodesStopTheWalk) {
  RunLimits shallow;
  shallow.maxNodes = 100000;
  shallow.maxFormulaDepth = 40;
  EXPECT_LT(nodesBeforeBound(shallow, StopReason::depthBound), 5000u);
  RunLimits shallowCount;
  shallowCount.maxFormulaDepth = 40;
  EXPECT_EQ(branchCount(S(kEndless), &shallowCount).end, StopReason::depthBound);

  RunLimits small;
  small.maxMemory = 1'000'000;
  EXPECT_LT(nodesBeforeBound(small, StopReason::memoryBound), 5000u);
}

TEST(Walks, FormulasJustUnderTheDepthBoundAreWalkedWithoutOverflow) {
  const int depth = static_cast<int>(kMaxFormulaDepth) - 10;
  // Each state step simplifies the next-step formula and collects its eventualities, both
  // recursively over its depth.
  Formula next = F(VAR('p'));
  for (int i = 0; i < depth; ++i) next = X(next);
  auto model = modelsOf(mkSet(FormulaList{next})).next();
  ASSERT_TRUE(model);
  EXPECT_GT(model->size(), static_cast<std::size_t>(depth));

  // The until formula of kEndless as it stands after many states, collected at the root.
  Formula gb = G(VAR('b')), left = gb;
  for (int i = 0; i < depth; ++i) left = AND(left, gb);
  RunLimits limits;
  limits.maxNodes = 300;
  const FormulaSet set = mkSet(FormulaList{U(left, G(VAR('a'))), NOT(G(G(VAR('b'))))});
  EXPECT_EQ(branchCount(set, &limits).end, StopReason::nodeBound);
}

// The counter follows one branch of this Set through the same few states for ever, and the
// acceptance test finds a loop on it at every node: the cost per node must not grow with the
// branch (it did, and 300 000 nodes took many minutes).
TEST(Walks, ALongBranchThroughFewStatesCostsTheSamePerNode) {
  RunLimits limits;
  limits.maxNodes = 300000;
  const CountResult r = branchCount(S({"G (X ((F (G b)) U a))"}), &limits);
  EXPECT_EQ(r.end, StopReason::nodeBound);
  EXPECT_EQ(r.count, (BranchCount{5, 1}));
}

}  // namespace
}  // namespace pltl
