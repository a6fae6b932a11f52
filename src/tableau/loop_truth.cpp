#include "tableau/loop_truth.h"

#include <cstdint>
#include <unordered_map>

namespace pltl {
namespace {

// One judgement over one loop. Formulas whose value is the same at every state (G, F, U and the
// negations of G, F, U) are worked out once per loop: the loops of long branches are long, and
// nested temporal operators would otherwise rescan them for every state of an outer scan.
class Judge {
 public:
  explicit Judge(std::span<const LoopNode> states) : states_(states) {
    pointOf_.reserve(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (i > 0 && states[i].opensState) lastOfPoint_.push_back(i - 1);
      pointOf_.push_back(lastOfPoint_.size());
    }
    if (!states.empty()) lastOfPoint_.push_back(states.size() - 1);
  }

  bool holds(std::size_t s, const Formula& f) {
    switch (f.kind()) {
      case Kind::TRUE:
      case Kind::FALSE:
      case Kind::VAR:
        return member(s, f);
      case Kind::NOT:
        return holdsNeg(s, f.operand());
      case Kind::AND:
        return holds(s, f.left()) && holds(s, f.right());
      case Kind::OR:
        return holds(s, f.left()) || holds(s, f.right());
      case Kind::IMPLIES:
        return implies(s, f.left(), f.right());
      case Kind::IFF:
        return implies(s, f.left(), f.right()) && implies(s, f.right(), f.left());
      case Kind::G:
        return global(f, false, [&] { return everywhere(f.operand(), false); });
      case Kind::F:
        return global(f, false, [&] { return somewhere(f.operand(), false); });
      case Kind::U:
        return global(f, false, [&] { return somewhere(f.right(), false); });
      case Kind::X:
        return holds(next(s), f.operand());
    }
    return false;
  }

  bool fulfilled(const Formula& e) {
    switch (e.kind()) {
      case Kind::F:
        return somewhere(e.operand(), false);
      case Kind::U:
        return somewhere(e.right(), false);
      default:
        return somewhere(e.operand().operand(), true);  // NOT (G g)
    }
  }

 private:
  bool member(std::size_t s, const Formula& f) const {
    for (const Formula& g : states_[s].formulas)
      if (g == f) return true;
    return false;
  }
  bool memberNeg(std::size_t s, const Formula& h) const {
    for (const Formula& g : states_[s].formulas)
      if (g.is(Kind::NOT) && g.operand() == h) return true;
    return false;
  }

  // Whether NOT h holds, judged without building NOT h.
  bool holdsNeg(std::size_t s, const Formula& h) {
    switch (h.kind()) {
      case Kind::TRUE:
      case Kind::FALSE:
      case Kind::VAR:
        return memberNeg(s, h);
      case Kind::NOT:
        return holds(s, h.operand());
      case Kind::AND:
        return holdsNeg(s, h.left()) || holdsNeg(s, h.right());
      case Kind::OR:
        return holdsNeg(s, h.left()) && holdsNeg(s, h.right());
      case Kind::IMPLIES:
        return holds(s, h.left()) && holdsNeg(s, h.right());
      case Kind::IFF:
        return (holds(s, h.left()) && holdsNeg(s, h.right())) ||
               (holds(s, h.right()) && holdsNeg(s, h.left()));
      case Kind::G:
        return global(h, true, [&] { return somewhere(h.operand(), true); });
      case Kind::F:
        return global(h, true, [&] { return everywhere(h.operand(), true); });
      case Kind::X:
        return holdsNeg(next(s), h.operand());
      case Kind::U:
        return true;
    }
    return false;
  }

  bool implies(std::size_t s, const Formula& a, const Formula& b) {
    return holdsNeg(s, a) || holds(s, b);
  }

  bool judge(std::size_t s, const Formula& g, bool negated) {
    return negated ? holdsNeg(s, g) : holds(s, g);
  }
  bool somewhere(const Formula& g, bool negated) {
    for (std::size_t s = 0; s < states_.size(); ++s)
      if (judge(s, g, negated)) return true;
    return false;
  }
  bool everywhere(const Formula& g, bool negated) {
    for (std::size_t s = 0; s < states_.size(); ++s)
      if (!judge(s, g, negated)) return false;
    return true;
  }

  // X judges its operand at the last node of the next point in time; after the last point comes
  // the first. A point's last node holds all formulas of the point.
  std::size_t next(std::size_t s) const {
    const std::size_t t = pointOf_[s] + 1;
    return lastOfPoint_[t == lastOfPoint_.size() ? 0 : t];
  }

  // f, or NOT f when negated.
  template <class Fn>
  bool global(const Formula& f, bool negated, Fn&& work) {
    const std::uint64_t key = f.id() * 2 + (negated ? 1 : 0);
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    const bool v = work();
    memo_.emplace(key, v);
    return v;
  }

  std::span<const LoopNode> states_;
  std::vector<std::size_t> pointOf_;      // per state
  std::vector<std::size_t> lastOfPoint_;  // per point
  std::unordered_map<std::uint64_t, bool> memo_;
};

}  // namespace

namespace {

std::vector<LoopNode> views(const std::vector<IndexedState>& states) {
  std::vector<LoopNode> out;
  out.reserve(states.size());
  for (const IndexedState& s : states) out.push_back({s.formulas, s.opensState});
  return out;
}

}  // namespace

bool satisf(const std::vector<IndexedState>& states, const IndexedState& state, const Formula& f) {
  const auto loop = views(states);
  return Judge(loop).holds(state.index, f);
}

bool fulfills(const std::vector<IndexedState>& states, const Formula& e) {
  const auto loop = views(states);
  return Judge(loop).fulfilled(e);
}

bool fulfillsOnLoop(std::span<const LoopNode> loop, const Formula& e) {
  return Judge(loop).fulfilled(e);
}

}  // namespace pltl
