/*
 * Renders an accepted branch as model text: node pairs are merged per state, each printed state
 * lists its literals, and the cycle start is the state of the first node passing showLoopStart
 * against the last node. The loop-start test runs once per distinct formula set.
 */
#include "tableau/model_text.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "formula/printer.h"
#include "tableau/acceptance.h"
#include "tableau/classify.h"
#include "tableau/loop_ops.h"

namespace pltl {

std::vector<SetPair> compact(const std::vector<SetPair>& pairs) {
  std::vector<SetPair> groups;
  for (const SetPair& p : pairs) {
    // An empty expanded set opens a group, and the first pair always does. For example,
    // (∅,A),(B,C),(∅,D) gives (B, A∪C) and (∅,D).
    if (groups.empty() || isEmpty(p.first)) {
      groups.push_back(p);
    } else {
      SetPair& g = groups.back();
      g.first = union_(g.first, p.first);
      g.second = union_(g.second, p.second);
    }
  }
  return groups;
}

std::string stateLine(const ModelState& state, const std::string& rest) {
  std::string out = "State " + std::to_string(state.number) + ":{ ";
  for (std::size_t i = 0; i < state.literals.size(); ++i) {
    if (i > 0) out += ", ";
    out += show(state.literals[i]);
  }
  out += " }\n";
  out += rest;
  return out;
}

bool showLoopStart(const FormulaSet& last, const TableauNode& y) {
  // Both sides drop fulfilled eventualities, and last's next-until formulas are first replaced by
  // their partners in y.
  return isSubset(removeFulfilled(mergeUntils(last, y.formulas)),
                  removeFulfilled(alwUnfold(y.formulas)));
}

namespace {

// The first position whose node passes showLoopStart; nodes.size() when none does. Long branches
// repeat few formula sets, so each distinct set is judged once.
std::size_t firstShownLoopStart(const std::vector<const TableauNode*>& nodes,
                                const FormulaSet& last) {
  // Keyed by formulasHash, which can collide, so a cached answer is reused only after a full set
  // comparison.
  std::unordered_multimap<std::uint64_t, std::pair<const FormulaSet*, bool>> seen;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TableauNode& n = *nodes[i];
    std::optional<bool> known;
    auto [lo, hi] = seen.equal_range(n.formulasHash);
    for (auto it = lo; it != hi && !known; ++it)
      if (*it->second.first == n.formulas) known = it->second.second;
    if (!known) {
      known = showLoopStart(last, n);
      seen.emplace(n.formulasHash, std::make_pair(&n.formulas, *known));
    }
    if (*known) return i;
  }
  return nodes.size();
}

}  // namespace

std::string showModel(const Branch& b) {
  const std::vector<const TableauNode*> nodes = b.nodes();
  std::vector<SetPair> pairs;
  pairs.reserve(nodes.size());
  for (const TableauNode* n : nodes) pairs.emplace_back(n->expanded, n->unexpanded);
  const std::vector<SetPair> groups = compact(pairs);

  const FormulaSet& last = nodes.back()->formulas;
  const bool endsEmpty = isEmpty(last);
  // With a non-empty last node, the final group is not printed: three groups print states 0 and 1.
  const std::size_t printed = endsEmpty ? groups.size() : groups.size() - 1;
  std::string text;
  for (std::size_t i = 0; i < printed; ++i) {
    ModelState s{i, filterSet(isLiteral, union_(groups[i].first, groups[i].second)).elems()};
    text += stateLine(s, "");
  }
  text += "Cycle starts at the state ";
  if (endsEmpty) return text + std::to_string(groups.size() - 1);

  std::vector<std::size_t> starts;  // positions of the nodes that open a state
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i]->opensState()) starts.push_back(i);
  // Index of the last state start at or before pos: with starts {0,4,9}, pos 6 gets 2 from
  // upper_bound, so state 1.
  auto stateOf = [&](std::size_t pos) {
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), pos) -
                                    starts.begin()) -
           1;
  };
  // When no node passes, p is nodes.size(), which lies past every start, so the fallback below
  // always applies then.
  std::size_t p = firstShownLoopStart(nodes, last);
  // Without a state start after p, name the state of the loop start the acceptance test found.
  if (p >= starts.back()) p = acceptance(b).loopStart.value_or(0);
  return text + std::to_string(stateOf(p)) + "\n";
}

}  // namespace pltl
