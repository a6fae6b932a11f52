/*
 * Tests ListSet operations on formulas and strings, checking mainly that each result keeps its
 * elements in the order they first arrive from the arguments. The fixture gives four variables a
 * to d and a set() helper, so each case builds its arguments inline. Some operations take plain
 * vectors as well as sets, and on vectors repeats of the first argument survive. One test repeats
 * the order checks on a 52-element argument, and the folds are traced from the right with the
 * accumulator seeded.
 */
#include "formula/listset.h"

#include <gtest/gtest.h>

#include <string>

#include "formula/formula.h"

namespace pltl {
namespace {

using Set = ListSet<Formula>;
using List = std::vector<Formula>;

class ListSetTest : public ::testing::Test {
 protected:
  Formula a = VAR('a'), b = VAR('b'), c = VAR('c'), d = VAR('d');
  // Goes through mkSet, so a list with repeats becomes a set that keeps only each element's first
  // place, as in {a, b, a, c, b} giving {a, b, c}.
  Set set(const List& xs) { return mkSet(xs); }
};

TEST_F(ListSetTest, OperationsKeepTheOrderOfFirstArrival) {
  EXPECT_EQ(union_(set({a, b}), set({b, c})).elems(), (List{a, b, c}));
  // union_ keeps the first argument's order and then appends only the second argument's new
  // elements: {b, c} with {a, b} gives b, c, a.
  EXPECT_EQ(union_(set({b, c}), set({a, b})).elems(), (List{b, c, a}));
  EXPECT_EQ(union_(emptySet<Formula>(), set({a})).elems(), (List{a}));
  EXPECT_EQ(minus(set({a, b, c}), set({b})).elems(), (List{a, c}));
  // On plain vectors minus drops only what the second argument holds, so the repeated a of the
  // first argument stays twice.
  EXPECT_EQ(minus(List{a, a, b}, List{b}), (List{a, a}));
  EXPECT_EQ(removeDuplicates(List{a, b, a, c, b}), (List{a, b, c}));
  EXPECT_EQ(mkSet(List{a, b, a, c, b}).elems(), (List{a, b, c}));
  EXPECT_EQ(filterSet([&](const Formula& x) { return x != b; }, set({a, b, c})).elems(),
            (List{a, c}));
}

TEST_F(ListSetTest, MapSetKeepsTheFirstPlaceOfEachResult) {
  auto f = [&](const Formula& x) { return x == d ? d : c; };
  // a and b both map to c, so c takes a's place and b's copy is dropped, while d maps to itself:
  // {a, b, d} gives {c, d}.
  EXPECT_EQ(mapSet(f, set({a, b, d})).elems(), (List{c, d}));
  // The result type's own equality decides repeats.
  auto name = [](const Formula& x) { return std::string(1, x.atom() == 'b' ? 'a' : x.atom()); };
  // b is named "a", so the strings "a", "a", "c" collapse by string equality to {"a", "c"}.
  EXPECT_EQ(mapSet(name, set({a, b, c})).elems(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(ListSetTest, PartitionKeepsRelativeOrder) {
  auto p = [&](const Formula& x) { return x == b || x == d; };
  auto [yes, no] = partitionSet(p, set({a, b, c, d}));
  EXPECT_EQ(yes.elems(), (List{b, d}));
  EXPECT_EQ(no.elems(), (List{a, c}));
  auto [y0, n0] = partitionSet(p, emptySet<Formula>());
  EXPECT_TRUE(isEmpty(y0));
  EXPECT_TRUE(isEmpty(n0));
}

TEST_F(ListSetTest, MembershipSubsetAndSetEquality) {
  EXPECT_TRUE(isSubset(emptySet<Formula>(), set({a})));
  EXPECT_FALSE(isSubset(set({a}), emptySet<Formula>()));
  EXPECT_TRUE(isSubset(set({b, a}), set({a, b, c})));
  // Repeats in a plain vector do not count against the subset test.
  EXPECT_TRUE(isSubset(List{a, a}, List{a}));
  EXPECT_TRUE(setEq(set({a, b}), set({b, a})));
  EXPECT_FALSE(setEq(set({a}), set({a, b})));
  EXPECT_FALSE(setEq(set({a, b}), set({a})));
  EXPECT_TRUE(setNotEq(set({a, b}), set({a, c})));
  EXPECT_TRUE(setEq(emptySet<Formula>(), emptySet<Formula>()));
  EXPECT_FALSE(isIn(emptySet<Formula>(), a));
  EXPECT_TRUE(isIn(List{b, a}, a));
  EXPECT_TRUE(isEmpty(emptySet<Formula>()));
  EXPECT_EQ(singleton(a).elems(), (List{a}));
}

TEST_F(ListSetTest, LargeArgumentsGiveTheSameOrdersAsSmallOnes) {
  // Past a few dozen elements the operations index their arguments; orders must not change.
  List many;
  for (char x = 'a'; x <= 'z'; ++x) many.push_back(VAR(x));
  for (char x = 'a'; x <= 'z'; ++x) many.push_back(NOT(VAR(x)));
  List evens, odds;
  // Alternate positions go to evens (0, 2, ...) and odds, 26 each, so both hold a mix of variables
  // and their negations.
  for (std::size_t i = 0; i < many.size(); ++i) (i % 2 ? odds : evens).push_back(many[i]);
  const Set all = set(many);
  List back(many.rbegin(), many.rend());
  EXPECT_EQ(union_(set(odds), all).elems().size(), many.size());
  // The 26 odds come first, so the first element union_ adds from all sits at index odds.size()
  // and is many[0], the first even element.
  EXPECT_EQ(union_(set(odds), all).elems()[odds.size()], many[0]);
  EXPECT_EQ(minus(all, set(evens)).elems(), odds);
  // Every element of back is in many, so nothing is left.
  EXPECT_EQ(minus(back, many), List{});
  EXPECT_TRUE(setEq(all, set(back)));
  EXPECT_FALSE(setEq(all, set(odds)));
  // The list is back followed by many, and every element of many already occurs in back, so
  // removing repeats leaves back unchanged.
  EXPECT_EQ(removeDuplicates([&] { List t = back; t.insert(t.end(), many.begin(), many.end()); return t; }()),
            back);
}

TEST(ListSetFolds, FoldFromTheRightAndSeeTheTail) {
  using L = std::vector<std::string>;
  const auto s = mkSet(L{"a", "b", "c"});
  // The fold starts at the right: c with "z" gives "(cz)", then b gives "(b(cz))", then a wraps
  // the whole.
  EXPECT_EQ(foldSet([](const std::string& x, std::string acc) { return "(" + x + acc + ")"; },
                    std::string("z"), s),
            "(a(b(cz)))");
  // An empty set returns the seed 7 without calling the step.
  EXPECT_EQ(foldSet([](const std::string&, int acc) { return acc + 1; }, 7, ListSet<std::string>()), 7);
  // Each step sees its element, a span of the elements after it, and the accumulator built from
  // those elements.
  auto step = [](const std::string& x, std::span<const std::string> tail, std::string acc) {
    std::string t;
    for (const auto& y : tail) t += y;
    return "k(" + x + ",[" + t + "]," + acc + ")";
  };
  EXPECT_EQ(foldrWithTail(step, std::string("z"), L{"a", "b", "c"}),
            "k(a,[bc],k(b,[c],k(c,[],z)))");
  EXPECT_EQ(foldrWithTail(step, std::string("z"), L{}), "z");
}

}  // namespace
}  // namespace pltl
