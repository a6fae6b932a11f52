/*
 * Runs the model search on small formula sets and compares the printed first model with exact
 * text, state by state, down to the state where the cycle starts. The expected texts differ in
 * whether they end with a newline, and that is compared too. It then checks the pieces that make
 * up the text: a single state line, the grouping of set pairs into states, and the loop start test
 * used for printing.
 */
#include "tableau/model_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tableau/acceptance.h"
#include "tableau/walk.h"

#include "formula_texts.h"

namespace pltl {
namespace {

std::string firstModelText(const Texts& set) {
  // Only the first model the enumerator yields is printed; an empty enumeration gives "(no
  // model)".
  auto m = modelsOf(S(set)).next();
  return m ? showModel(*m) : "(no model)";
}

TEST(ShowModel, TextsOfTheFirstModels) {
  struct Case {
    Texts set;
    std::string_view text;
  };
  const Case cases[] = {
      {{}, "State 0:{  }\nCycle starts at the state 0"},
      {{"a"}, "State 0:{ a }\nState 1:{  }\nCycle starts at the state 1"},
      {{"a", "- b"}, "State 0:{ a, - b }\nState 1:{  }\nCycle starts at the state 1"},
      {{"a", "X b"}, "State 0:{ a }\nState 1:{ b }\nState 2:{  }\nCycle starts at the state 2"},
      {{"G a"}, "State 0:{ a }\nCycle starts at the state 0\n"},
      {{"a", "X (G b)"}, "State 0:{ a }\nState 1:{ b }\nCycle starts at the state 1\n"},
      {{"G (a -> (X (- a)))", "a"},
       "State 0:{ a }\nState 1:{ - a }\nCycle starts at the state 0\n"},
      {{"X a"}, "State 0:{  }\nState 1:{ a }\nState 2:{  }\nCycle starts at the state 2"},
      {{"a U (G b)"}, "State 0:{ b }\nCycle starts at the state 0\n"},
      {{"(G (F p)) -> (F (G p))"}, "State 0:{ - p }\nCycle starts at the state 0\n"},
      // No node passes the printer's covering test: the loop start of the acceptance test names
      // the state.
      {{"G b", "X (F b)", "F b"}, "State 0:{ b }\nCycle starts at the state 0\n"},
      {{"X (X (X (X (X (X (X (X (X (X a)))))))))"},
       "State 0:{  }\nState 1:{  }\nState 2:{  }\nState 3:{  }\nState 4:{  }\nState 5:{  }\n"
       "State 6:{  }\nState 7:{  }\nState 8:{  }\nState 9:{  }\nState 10:{ a }\nState 11:{  }\n"
       "Cycle starts at the state 11"},
  };
  for (const Case& c : cases) EXPECT_EQ(firstModelText(c.set), c.text);
}

TEST(ShowModel, PartsOfTheText) {
  EXPECT_EQ(stateLine({10, L({"a", "- b"})}, "rest"), "State 10:{ a, - b }\nrest");
  EXPECT_EQ(stateLine({0, {}}, ""), "State 0:{  }\n");

  // Pairs with an empty first set open a group; the others merge into it, the group's first.
  const std::vector<SetPair> pairs = {{S({}), S({"p", "F q"})},
                                      {S({"F q"}), S({"p", "q"})},
                                      {S({"r"}), S({"p", "s"})},
                                      {S({}), S({"t"})}};
  // The first pair opens a group and the next two merge into it, so the first sets join as {F q,
  // r} and the second sets as p, F q, q, s in order of first appearance. The fourth pair starts
  // the second group.
  const auto groups = compact(pairs);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first.elems(), L({"F q", "r"}));
  EXPECT_EQ(groups[0].second.elems(), L({"p", "F q", "q", "s"}));
  EXPECT_EQ(groups[1].second.elems(), L({"t"}));

  // Unlike the acceptance test, fulfilled eventualities are dropped on the right side too.
  const TableauNode y = makeNode({}, S({"F b", "G b"}), {}, {});
  EXPECT_FALSE(showLoopStart(S({"F b", "G b"}), y));
  EXPECT_TRUE(loopStart(S({"F b", "G b"}), y.formulas));
  // With "b" among the left formulas, the same node passes.
  EXPECT_TRUE(showLoopStart(S({"G b", "b"}), y));
}

}  // namespace
}  // namespace pltl
