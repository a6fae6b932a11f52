#include "tableau/collectors.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pltl
