#include "tableau/loop_truth.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "formula_texts.h"

namespace pltl {
namespace {

// A loop of nodes given by their formulas; the first node, and each node listed in `opening`,
// opens a state.
std::vector<IndexedState> loop(const std::vector<Texts>& nodes,
                               const std::vector<std::size_t>& opening = {}) {
  std::vector<IndexedState> out;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    IndexedState s;
    s.index = i;
    s.formulas = L(nodes[i]);
    s.opensState = i == 0;
    for (std::size_t o : opening) s.opensState = s.opensState || o == i;
    out.push_back(std::move(s));
  }
  return out;
}

TEST(Satisf, OnOneStateOnlyConstantsAndLiteralsHoldByStanding) {
  struct Case {
    Texts state;
    std::string_view formula;
    bool holds;
  };
  const Case cases[] = {
      {{"p", "p & q"}, "p", true},
      {{"p", "p & q"}, "p & q", false},  // standing among the formulas counts for nothing
      {{"p", "q"}, "p & q", true},
      {{}, "p | (- p)", false},
      {{"q"}, "p -> q", true},
      {{}, "p -> q", false},
      {{"- p"}, "p -> q", true},
      {{}, "p <-> q", false},
      {{}, "- (p <-> q)", false},
      {{"p", "- q"}, "- (p <-> q)", true},
      {{"- p", "q"}, "- (p <-> q)", true},
      {{"p", "q"}, "- (p <-> q)", false},
      {{"p", "q"}, "p <-> q", true},
      {{"- p", "- q"}, "p <-> q", true},
      {{}, "TRUE", false},
      {{"TRUE"}, "TRUE", true},
      {{}, "- FALSE", false},
      {{"- FALSE"}, "- FALSE", true},
      {{"FALSE"}, "FALSE", true},
      {{"p"}, "- (- p)", true},
      {{}, "- (- p)", false},
      {{"p"}, "- (p & q)", false},
      {{"- q"}, "- (p & q)", true},
      {{"- p"}, "- (p | q)", false},
      {{"- p", "- q"}, "- (p | q)", true},
      {{"p", "- q"}, "- (p -> q)", true},
      {{}, "- (p U q)", true},  // always, whatever a and b are
      {{"p"}, "G p", true},
      {{"p"}, "F p", true},
      {{}, "G p", false},
      {{"q"}, "p U q", true},
      {{"- p"}, "- (F p)", true},
      {{"- p"}, "- (G p)", true},
      {{"p"}, "- (G p)", false},
  };
  for (const Case& c : cases) {
    const auto states = loop({c.state});
    EXPECT_EQ(satisf(states, states[0], P(c.formula)), c.holds) << c.formula;
  }
}

TEST(Satisf, TemporalOperatorsRangeOverTheWholeLoop) {
  // p only at the last node, q only at the first; r at both.
  const auto states = loop({{"q", "r"}, {"r"}, {"p", "r"}}, {1, 2});
  struct Case {
    std::string_view formula;
    bool holds;
  };
  const Case cases[] = {
      {"F p", true},        {"G r", true},         {"G q", false},
      {"p U q", true},      {"q U p", true},       {"(G r) & (F q)", true},
      {"G (F p)", true},    {"F (G p)", false},    {"F (p & q)", false},
      {"F (p & r)", true},  {"- (F s)", false},    {"- (G q)", false},  // NOT q stands nowhere
      {"G (p -> r)", true}, {"G (r -> p)", false},                      // NOT r stands nowhere
  };
  for (const Case& c : cases)
    for (const IndexedState& s : states)
      EXPECT_EQ(satisf(states, s, P(c.formula)), c.holds) << c.formula << " at " << s.index;
}

TEST(Satisf, NextJudgesAtTheLastNodeOfTheNextPointInTime) {
  // Points: {0, 1} and {2, 3}; after the last point comes the first.
  const auto states = loop({{"a"}, {"a", "b"}, {"c"}, {"c", "d"}}, {2});
  struct Case {
    std::string_view formula;
    std::vector<bool> at;  // per node
  };
  const Case cases[] = {
      {"X d", {true, true, false, false}},
      {"X b", {false, false, true, true}},
      {"X a", {false, false, true, true}},
      {"X c", {true, true, false, false}},
      {"X (X b)", {true, true, false, false}},
      {"- (X d)", {false, false, false, false}},  // NOT d stands nowhere
      {"X (- (- c))", {true, true, false, false}},
  };
  for (const Case& c : cases)
    for (const IndexedState& s : states)
      EXPECT_EQ(satisf(states, s, P(c.formula)), c.at[s.index]) << c.formula << " at " << s.index;

  // One point alone is its own successor.
  const auto one = loop({{"p"}, {"p", "- q"}});
  EXPECT_TRUE(satisf(one, one[0], P("X p")));
  EXPECT_TRUE(satisf(one, one[0], P("- (X q)")));
  EXPECT_FALSE(satisf(one, one[1], P("X q")));
}

TEST(Fulfills, TheBodyMustHoldAtSomeNodeOfTheLoop) {
  const auto states = loop({{"q"}, {"r"}, {"p", "- s"}}, {2});
  struct Case {
    std::string_view eventuality;
    bool fulfilled;
  };
  const Case cases[] = {
      {"F p", true},
      {"F t", false},
      {"s U q", true},  // the left side is not examined
      {"p U t", false},
      {"- (G s)", true},
      {"- (G p)", false},
      {"F (q & r)", false},
      {"F (X p)", true},
      {"- (G (- (- s)))", true},
      {"F (G (q | (r | p)))", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fulfills(states, P(c.eventuality)), c.fulfilled) << c.eventuality;
}

TEST(Fulfills, DeepFormulasAreJudged) {
  Formula chain = VAR('p');
  for (int i = 0; i < 2990; ++i) chain = AND(chain, VAR('p'));
  const auto states = loop({{"p"}});
  EXPECT_TRUE(fulfills(states, F(chain)));
  EXPECT_FALSE(fulfills(states, F(AND(chain, VAR('q')))));

  // Each double implication judges its operand in both polarities: a chain of them takes time in
  // its length, not in 2 to the length. Where a holds, IFF a g holds exactly where g does.
  Formula iffs = VAR('b');
  for (int i = 0; i < 1000; ++i) iffs = IFF(VAR('a'), iffs);
  EXPECT_TRUE(fulfills(loop({{"a", "b"}}), F(iffs)));
  EXPECT_FALSE(fulfills(loop({{"a"}}), F(iffs)));
}

}  // namespace
}  // namespace pltl
