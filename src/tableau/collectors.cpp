#include "tableau/collectors.h"

#include <vector>

#include "tableau/classify.h"
#include "tableau/node.h"

namespace pltl {

namespace {

enum class Collector { Alw, Ev };

Collector other(Collector c) { return c == Collector::Alw ? Collector::Ev : Collector::Alw; }

// The visits made so far, as (formula, collector, negation) keys: open addressing, grown at half
// full.
class Visits {
 public:
  // True when the visit was not made before.
  bool insert(const Formula& f, Collector c, bool negated) {
    const std::uint64_t key = f.id() * 4 + (c == Collector::Ev ? 2 : 0) + (negated ? 1 : 0);
    if (2 * (used_ + 1) > slots_.size()) grow();
    std::size_t i = slotOf(key);
    if (slots_[i] == key) return false;
    slots_[i] = key;
    ++used_;
    return true;
  }

 private:
  std::size_t slotOf(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = (key * 0x9E3779B97F4A7C15ULL >> 20) & mask;
    while (slots_[i] != 0 && slots_[i] != key) i = (i + 1) & mask;
    return i;
  }
  void grow() {
    std::vector<std::uint64_t> old(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    old.swap(slots_);
    for (std::uint64_t key : old)
      if (key != 0) slots_[slotOf(key)] = key;
  }
  std::vector<std::uint64_t> slots_;  // 0: empty; ids start at 1, so no key is 0
  std::size_t used_ = 0;
};

// Appends the collections to out, in collection order. With visits, a visit made before (same
// formula, collector and negation) is not made again: it would add the same formulas again, all
// repeats, so the walk stays linear in the distinct visits while the first occurrences stay in
// their order. Without visits, every repeat is kept.
class Collection {
 public:
  Collection(FormulaList& out, Visits* visits, RunLimits* limits)
      : out_(out), visits_(visits), limits_(limits) {}

  // Collector c of f, each element negated when negated is set. Every collected element is
  // G f, NOT (F f), NOT (U a b), F f, U a b or NOT (G f), on which neg undoes itself, so a
  // negation of negated results is the plain collection and one flag carries any nesting.
  void collect(Collector c, const Formula& f, bool negated) {
    switch (f.kind()) {
      case Kind::TRUE:
      case Kind::FALSE:
      case Kind::VAR: return;
      default: break;
    }
    if (visits_ && !visits_->insert(f, c, negated)) return;
    if (limits_ && limits_->stopped()) return;
    const bool alwC = c == Collector::Alw;
    auto self = [&] { out_.push_back(negated ? neg(f) : f); };
    auto same = [&](const Formula& x) { collect(c, x, negated); };
    auto flipped = [&](const Formula& x) { collect(other(c), x, !negated); };
    switch (f.kind()) {
      case Kind::NOT: return flipped(f.operand());
      case Kind::AND:
      case Kind::OR:
        same(f.left());
        return same(f.right());
      case Kind::IMPLIES:
        flipped(f.left());
        return same(f.right());
      case Kind::IFF:
        same(f.left());
        same(f.right());
        flipped(f.left());
        return flipped(f.right());
      case Kind::G:
        if (alwC) self();
        return same(f.operand());
      case Kind::F:
        if (!alwC) self();
        return same(f.operand());
      case Kind::X: return same(f.operand());
      case Kind::U:
        if (!alwC) self();
        same(f.left());
        same(f.right());
        return flipped(f.right());
      default: return;
    }
  }

 private:
  FormulaList& out_;
  Visits* visits_;
  RunLimits* limits_;
};

FormulaList collected(Collector c, const Formula& f) {
  FormulaList out;
  Collection(out, nullptr, nullptr).collect(c, f, false);
  return out;
}

}  // namespace

FormulaList alwSubformulas(const Formula& f) { return collected(Collector::Alw, f); }

FormulaList evSubformulas(const Formula& f) { return collected(Collector::Ev, f); }

FormulaList allEvents(std::span<const Formula> xs) {
  FormulaList out;
  Collection all(out, nullptr, nullptr);
  for (const Formula& x : xs) all.collect(Collector::Ev, x, false);
  return out;
}

FormulaList eventualitiesOf(std::span<const Formula> xs, RunLimits* limits) {
  FormulaList out;
  Visits visits;
  Collection distinct(out, &visits, limits);
  for (const Formula& x : xs) distinct.collect(Collector::Ev, x, false);
  return distinctFormulas(out);
}

}  // namespace pltl
