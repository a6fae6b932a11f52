/*
 * Tests the parser combinators. A Parser<V> applied to input gives a Parses stream whose next()
 * yields one reading at a time, each a pair of value and rest of input, until it returns an empty
 * optional. all() drains a stream into a vector so that readings can be compared in order.
 * Scripted builds parsers with fixed readings and counts every pull through a shared int, which
 * lets the tests check how alt and thenP order readings and how late they start their inner
 * parsers.
 */
#include "formula/parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pltl {
namespace {

template <class V>
std::vector<Parse<V>> all(const Parser<V>& p, std::string_view s) {
  std::vector<Parse<V>> out;
  // The stream lives in ps for the loop, and each next() pulls exactly one more reading.
  auto ps = p(s);
  while (auto r = ps.next()) out.push_back(*r);
  return out;
}

using Str = Parse<std::string>;

// A parser with scripted readings that counts how often it was asked for one.
struct Scripted {
  // Each pair is a reading's value and how many input characters it consumes.
  std::vector<std::pair<std::string, std::size_t>> readings;  // value, characters consumed
  int* pulls;
  Parser<std::string> parser() const {
    // The lambda holds a copy of the Scripted, and each application to an input starts a fresh
    // stream at the first reading, while pulls still points at the caller's counter.
    return Parser<std::string>([*this](std::string_view s) {
      return Parses<std::string>([r = readings, s, i = std::size_t{0}, pulls = pulls]() mutable
                                     -> std::optional<Str> {
        // Counted before the end check, so the final pull that finds no reading is counted too.
        ++*pulls;
        if (i == r.size()) return std::nullopt;
        auto [v, n] = r[i++];
        return Str{v, s.substr(n)};
      });
    });
  }
};

TEST(Combinators, TokenSkipsBlanksOnly) {
  // Leading spaces are skipped and the rest after "abc" is "d"; the next case shows a tab is not
  // skipped.
  EXPECT_EQ(all(token(string("abc")), "   abcd"), (std::vector<Str>{{"abc", "d"}}));
  EXPECT_TRUE(all(token(string("abc")), "\tabc").empty());
  // symbol skips the blanks before "->" but leaves the blank after it in the rest.
  EXPECT_EQ(all(symbol("->"), "  -> b"), (std::vector<Str>{{"->", " b"}}));
}

TEST(Combinators, StringMatchesAPrefix) {
  EXPECT_EQ(all(string("TRUE"), "TRUEx"), (std::vector<Str>{{"TRUE", "x"}}));
  EXPECT_TRUE(all(string("<->"), "<-").empty());
  // The empty string matches at once, consuming nothing.
  EXPECT_EQ(all(string(""), "abc"), (std::vector<Str>{{"", "abc"}}));
  // satisfy yields no reading on empty input, even with a predicate that accepts every character.
  EXPECT_TRUE(all(satisfy([](char) { return true; }), "").empty());
  EXPECT_EQ(all(satisfy([](char c) { return c == 'a'; }), "ab").size(), 1u);
}

TEST(Combinators, FailParserIsTheUnitOfAlt) {
  const auto p = symbol("a");
  EXPECT_EQ(all(alt(p, failParser<std::string>()), " ab"), all(p, " ab"));
  EXPECT_EQ(all(alt(failParser<std::string>(), p), " ab"), all(p, " ab"));
  EXPECT_TRUE(all(using_(failParser<std::string>(), [](const std::string& s) { return s.size(); }), "x").empty());
}

TEST(Combinators, ThenPOrdersByTheFirstParserFirst) {
  int pulls = 0;
  // p reads "a1" (1 char) then "a2" (2 chars); q reads per rest: b1, b2 after one char, b3 after two.
  Scripted p{{{"a1", 1}, {"a2", 2}}, &pulls};
  auto q = Parser<std::string>([](std::string_view s) {
    std::vector<Str> out;
    if (s == "yz") out = {{"b1", "z"}, {"b2", ""}};
    if (s == "z") out = {{"b3", ""}};
    return Parses<std::string>([out, i = std::size_t{0}]() mutable -> std::optional<Str> {
      if (i == out.size()) return std::nullopt;
      return out[i++];
    });
  });
  // On "xyz", a1 leaves "yz", where q reads b1 and b2; a2 leaves "z", where q reads b3. All
  // readings after a1 come before any after a2.
  auto got = all(thenP(p.parser(), q), "xyz");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].first, (std::pair<std::string, std::string>{"a1", "b1"}));
  EXPECT_EQ(got[1].first, (std::pair<std::string, std::string>{"a1", "b2"}));
  EXPECT_EQ(got[2].first, (std::pair<std::string, std::string>{"a2", "b3"}));
  EXPECT_EQ(got[0].second, "z");
  EXPECT_EQ(got[2].second, "");
}

TEST(Combinators, ReadingsAreProducedOnDemand) {
  int firstPulls = 0, secondPulls = 0;
  Scripted first{{{"x", 1}, {"y", 1}}, &firstPulls};
  Scripted second{{{"z", 1}}, &secondPulls};
  auto ps = alt(first.parser(), second.parser())("abc");
  // The first reading of alt comes from one pull of the first parser.
  ASSERT_TRUE(ps.next());
  EXPECT_EQ(firstPulls, 1);
  EXPECT_EQ(secondPulls, 0);  // the second alternative is not even started
  // The second call takes y, and the third pulls the first parser dry before alt starts the
  // second, so only then does secondPulls reach 1.
  ps.next();
  ps.next();
  EXPECT_EQ(secondPulls, 1);
}

}  // namespace
}  // namespace pltl
