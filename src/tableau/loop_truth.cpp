#include "tableau/loop_truth.h"

#include <cstdint>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "tableau/node.h"

namespace pltl {
namespace {

// One judgement over one loop. Each formula is judged once per state and polarity: shared
// subformulas (as in nested IFF) would otherwise be judged again for every path that reaches
// them. Formulas whose value is the same at every state (G, F, U and the negations of G, F, U)
// are worked out once per loop.
class Judge {
 public:
  explicit Judge(const LoopShape& loop) : loop_(loop) {}

  bool holds(std::size_t s, const Formula& f) {
    switch (f.kind()) {
      case Kind::TRUE:
      case Kind::FALSE:
      case Kind::VAR: return member(s, f);
      case Kind::NOT: return holdsNeg(s, f.operand());
      case Kind::G: return global(f, false, [&] { return everywhere(f.operand(), false); });
      case Kind::F: return global(f, false, [&] { return somewhere(f.operand(), false); });
      case Kind::U: return global(f, false, [&] { return somewhere(f.right(), false); });
      default: break;
    }
    return remembered(s, f, false, [&] {
      switch (f.kind()) {
        case Kind::AND: return holds(s, f.left()) && holds(s, f.right());
        case Kind::OR: return holds(s, f.left()) || holds(s, f.right());
        case Kind::IMPLIES: return implies(s, f.left(), f.right());
        case Kind::IFF: return implies(s, f.left(), f.right()) && implies(s, f.right(), f.left());
        default: return holds(loop_.next(s), f.operand());  // X
      }
    });
  }

  // Whether NOT h holds, judged without building NOT h.
  bool holdsNeg(std::size_t s, const Formula& h) {
    switch (h.kind()) {
      case Kind::TRUE:
      case Kind::FALSE:
      case Kind::VAR: return memberNeg(s, h);
      case Kind::NOT: return holds(s, h.operand());
      case Kind::G: return global(h, true, [&] { return somewhere(h.operand(), true); });
      case Kind::F: return global(h, true, [&] { return everywhere(h.operand(), true); });
      case Kind::U: return true;
      default: break;
    }
    return remembered(s, h, true, [&] {
      switch (h.kind()) {
        case Kind::AND: return holdsNeg(s, h.left()) || holdsNeg(s, h.right());
        case Kind::OR: return holdsNeg(s, h.left()) && holdsNeg(s, h.right());
        case Kind::IMPLIES: return holds(s, h.left()) && holdsNeg(s, h.right());
        case Kind::IFF:
          return (holds(s, h.left()) && holdsNeg(s, h.right())) ||
                 (holds(s, h.right()) && holdsNeg(s, h.left()));
        default: return holdsNeg(loop_.next(s), h.operand());  // X
      }
    });
  }

  bool fulfilled(const Formula& e) {
    switch (e.kind()) {
      case Kind::F: return somewhere(e.operand(), false);
      case Kind::U: return somewhere(e.right(), false);
      default: return somewhere(e.operand().operand(), true);  // NOT (G g)
    }
  }

 private:
  // Large nodes get an index on first use; small ones are scanned.
  const FormulaSeen* indexOf(std::size_t s) {
    static constexpr std::size_t kScanUpTo = 32;
    const auto formulas = loop_.formulas(s);
    if (formulas.size() <= kScanUpTo) return nullptr;
    auto& seen = seen_[s];
    if (!seen) seen = std::make_unique<FormulaSeen>(formulas);
    return seen.get();
  }
  bool member(std::size_t s, const Formula& f) {
    if (const FormulaSeen* seen = indexOf(s)) return seen->contains(f);
    for (const Formula& g : loop_.formulas(s))
      if (g == f) return true;
    return false;
  }
  bool memberNeg(std::size_t s, const Formula& h) {
    if (const FormulaSeen* seen = indexOf(s)) return seen->contains(NOT(h));
    for (const Formula& g : loop_.formulas(s))
      if (g.is(Kind::NOT) && g.operand() == h) return true;
    return false;
  }

  bool implies(std::size_t s, const Formula& a, const Formula& b) {
    return holdsNeg(s, a) || holds(s, b);
  }

  bool judge(std::size_t s, const Formula& g, bool negated) {
    return negated ? holdsNeg(s, g) : holds(s, g);
  }
  bool somewhere(const Formula& g, bool negated) {
    for (std::size_t s : loop_.range())
      if (judge(s, g, negated)) return true;
    return false;
  }
  bool everywhere(const Formula& g, bool negated) {
    for (std::size_t s : loop_.range())
      if (!judge(s, g, negated)) return false;
    return true;
  }

  // f (or NOT f when negated) at state s, judged once.
  template <class Fn>
  bool remembered(std::size_t s, const Formula& f, bool negated, Fn&& work) {
    const Key key{s, f.id() * 2 + (negated ? 1 : 0)};
    if (auto it = atState_.find(key); it != atState_.end()) return it->second;
    const bool v = work();
    atState_.emplace(key, v);
    return v;
  }

  // f, or NOT f when negated: the same at every state.
  template <class Fn>
  bool global(const Formula& f, bool negated, Fn&& work) {
    const std::uint64_t key = f.id() * 2 + (negated ? 1 : 0);
    if (auto it = global_.find(key); it != global_.end()) return it->second;
    const bool v = work();
    global_.emplace(key, v);
    return v;
  }

  struct Key {
    std::size_t state;
    std::uint64_t formula;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      return (k.formula * 0x9E3779B97F4A7C15ULL) ^ (k.state * 0xC2B2AE3D27D4EB4FULL);
    }
  };

  const LoopShape& loop_;
  std::unordered_map<std::uint64_t, bool> global_;
  std::unordered_map<Key, bool, KeyHash> atState_;
  std::unordered_map<std::size_t, std::unique_ptr<FormulaSeen>> seen_;
};

// Every state of a loop handed over whole.
class WholeLoop final : public LoopShape {
 public:
  explicit WholeLoop(const std::vector<IndexedState>& states) : states_(states) {
    all_.resize(states.size());
    std::iota(all_.begin(), all_.end(), std::size_t{0});
    pointOf_.reserve(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (i > 0 && states[i].opensState) lastOfPoint_.push_back(i - 1);
      pointOf_.push_back(lastOfPoint_.size());
    }
    if (!states.empty()) lastOfPoint_.push_back(states.size() - 1);
  }

  std::span<const std::size_t> range() const override { return all_; }
  std::span<const Formula> formulas(std::size_t s) const override { return states_[s].formulas; }
  // A point's last node holds all formulas of the point.
  std::size_t next(std::size_t s) const override {
    const std::size_t t = pointOf_[s] + 1;
    return lastOfPoint_[t == lastOfPoint_.size() ? 0 : t];
  }

 private:
  const std::vector<IndexedState>& states_;
  std::vector<std::size_t> all_;
  std::vector<std::size_t> pointOf_;      // per state
  std::vector<std::size_t> lastOfPoint_;  // per point
};

}  // namespace

bool satisf(const std::vector<IndexedState>& states, const IndexedState& state, const Formula& f) {
  const WholeLoop loop(states);
  return Judge(loop).holds(state.index, f);
}

bool fulfills(const std::vector<IndexedState>& states, const Formula& e) {
  const WholeLoop loop(states);
  return Judge(loop).fulfilled(e);
}

bool fulfillsOn(const LoopShape& loop, const Formula& e) { return Judge(loop).fulfilled(e); }

}  // namespace pltl
