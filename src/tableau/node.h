#pragma once
// Tableau nodes, branches and tableaux.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "formula/formula.h"
#include "formula/listset.h"
#include "formula/run_limits.h"
#include "formula/settext.h"

namespace pltl {

// Membership among formulas by identity (they are interned): a scan while few, a hash table once
// many, so that set work on large nodes stays linear without paying for a table on small ones.
// It holds bare nodes: the formulas inserted must outlive it.
class FormulaSeen {
 public:
  FormulaSeen() = default;
  explicit FormulaSeen(std::span<const Formula> xs);
  bool contains(const Formula& f) const noexcept {
    if (table_.empty()) {
      for (std::size_t i = 0; i < n_; ++i)
        if (few_[i] == f.node()) return true;
      return false;
    }
    for (std::size_t i = f.hash() & mask_;; i = (i + 1) & mask_) {
      if (table_[i] == f.node()) return true;
      if (table_[i] == nullptr) return false;
    }
  }
  // True when f was not seen before.
  bool insert(const Formula& f);

 private:
  static constexpr std::size_t kFew = 16;
  void place(const detail::Node* n) noexcept;
  std::array<const detail::Node*, kFew> few_{};
  std::size_t n_ = 0;
  std::vector<const detail::Node*> table_;  // open addressing, used from kFew elements on
  std::size_t mask_ = 0;
};

// The formulas of xs without repeats, first occurrences in order.
FormulaList distinctFormulas(std::span<const Formula> xs);

// One node of a branch. Immutable once made; makeNode computes the derived fields once.
struct TableauNode {
  FormulaSet expanded;    // broken up in the current state; empty where a state opens
  FormulaSet unexpanded;  // still to break up, in arrival order
  FormulaList pending;    // eventualities still to fulfil
  FormulaList focus;      // nothing, or the eventuality pursued, or X u carrying it on

  // Derived: nodeFormulas (union of expanded and unexpanded) and an order-independent hash of it,
  // a cheap identity for comparing and memoising by formula set.
  FormulaSet formulas;
  std::uint64_t formulasHash = 0;
  // Derived where cheaply known: 1 or 0 for consistent(formulas), -1 when not computed.
  std::int8_t consistency = -1;

  bool opensState() const noexcept { return isEmpty(expanded); }
};

TableauNode makeNode(FormulaSet expanded, FormulaSet unexpanded, FormulaList pending,
                     FormulaList focus);

// The order-independent hash makeNode gives a node with exactly these formulas.
std::uint64_t formulaSetHash(std::span<const Formula> distinct);

// Fields compared in order: the two sets as sets, pending and focus as lists.
bool operator==(const TableauNode& a, const TableauNode& b);

const FormulaSet& nodeExpanded(const TableauNode& n);
const FormulaSet& nodeUnexpanded(const TableauNode& n);
const FormulaList& nodePending(const TableauNode& n);
const FormulaList& nodeFocus(const TableauNode& n);
const FormulaSet& nodeFormulas(const TableauNode& n);

// The nodes from the root to the current one, as a persistent list: growing by one node is O(1)
// and shares the whole prefix. Releasing a long branch does not recurse per node.
class Branch {
 public:
  Branch() = default;  // the empty branch
  explicit Branch(TableauNode root);

  Branch grow(TableauNode next) const;
  Branch grow(std::shared_ptr<const TableauNode> next) const;  // shares the node itself

  bool empty() const noexcept { return cell_ == nullptr; }
  std::size_t size() const noexcept { return cell_ ? cell_->length : 0; }
  const TableauNode& last() const noexcept { return *cell_->node; }
  Branch parent() const;                          // the branch without its last node
  std::vector<const TableauNode*> nodes() const;  // root first; O(size)

  // Same length and equal nodes position by position; compared from the end, stopping at a
  // shared prefix.
  friend bool operator==(const Branch& a, const Branch& b);

 private:
  struct Cell {
    std::shared_ptr<const TableauNode> node;
    std::shared_ptr<const Cell> parent;
    std::size_t length;
    Cell(std::shared_ptr<const TableauNode> n, std::shared_ptr<const Cell> p, std::size_t len)
        : node(std::move(n)), parent(std::move(p)), length(len) {}
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;
    ~Cell();
  };
  explicit Branch(std::shared_ptr<const Cell> c) : cell_(std::move(c)) {}
  std::shared_ptr<const Cell> cell_;
};

using Tableau = std::vector<Branch>;

// One child of a tableau rule. Note focus before pending, unlike TableauNode.
struct ExpansionAlt {
  FormulaSet newFormulas;
  FormulaList focus;
  FormulaList pending;
  friend bool operator==(const ExpansionAlt&, const ExpansionAlt&) = default;
};

// One step of the consistency fold: x against the formulas after it, given their verdict.
bool consStep(const Formula& x, std::span<const Formula> rest, bool acc);
// The fold of consStep over xs from true, computed in linear expected time.
bool consistent(const FormulaList& xs);
bool lastNodeConsistent(const Branch& b);
Tableau dropEmpty(const Tableau& t);
Tableau keepConsistent(const Tableau& t);
Tableau openBranches(const Tableau& t);
// Stops early, with a root of no use, when the limits stop the run.
Tableau initialTableau(const FormulaSet& s, RunLimits* limits = nullptr);
Tableau growBranch(const Formula& f, const Branch& br, const std::vector<ExpansionAlt>& alts);

}  // namespace pltl
