#pragma once
// PLTL formulas as interned (hash-consed) immutable trees: structurally equal formulas are one
// node, so equality and hashing are O(1). Nodes are reference counted and leave the intern table
// when their last handle goes; building formulas is safe from any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pltl {

// The twelve alternatives, in declaration order.
enum class Kind : std::uint8_t { TRUE, FALSE, VAR, NOT, AND, OR, IMPLIES, IFF, G, F, X, U };

namespace detail {
struct Node;
struct Interner;
void destroy(const Node* n) noexcept;
}  // namespace detail

class Formula {
 public:
  Formula(const Formula& o) noexcept;
  Formula(Formula&& o) noexcept : n_(o.n_) { o.n_ = nullptr; }
  Formula& operator=(const Formula& o) noexcept;
  Formula& operator=(Formula&& o) noexcept;
  ~Formula();

  Kind kind() const noexcept;
  bool is(Kind k) const noexcept { return kind() == k; }
  char atom() const noexcept;                // VAR only
  const Formula& operand() const noexcept;   // NOT, G, F, X (and the left field of binary ones)
  const Formula& left() const noexcept;      // AND, OR, IMPLIES, IFF, U
  const Formula& right() const noexcept;     // AND, OR, IMPLIES, IFF, U
  std::uint32_t depth() const noexcept;      // 1 for TRUE, FALSE and atoms
  std::uint32_t nextDepth() const noexcept;  // the most X met on a path from the root to a leaf
  std::uint64_t id() const noexcept;         // unique for the life of the process, never reused
  std::size_t hash() const noexcept;

  friend bool operator==(const Formula& a, const Formula& b) noexcept { return a.n_ == b.n_; }

  const detail::Node* node() const noexcept { return n_; }  // identity, for the interner

 private:
  friend struct detail::Interner;
  friend void detail::destroy(const detail::Node*) noexcept;
  Formula() noexcept : n_(nullptr) {}
  explicit Formula(const detail::Node* adopted) noexcept : n_(adopted) {}
  const detail::Node* n_;
};

namespace detail {
struct Node {
  mutable std::atomic<std::uint32_t> refs;
  Kind kind;
  char atom;
  std::uint32_t depth;
  std::uint32_t nextDepth;
  std::uint64_t id;
  std::size_t hash;
  Formula left;   // the operand of unary alternatives
  Formula right;
};
}  // namespace detail

inline Formula::Formula(const Formula& o) noexcept : n_(o.n_) {
  if (n_) n_->refs.fetch_add(1, std::memory_order_relaxed);
}
inline Formula::~Formula() {
  if (n_ && n_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) detail::destroy(n_);
}
inline Formula& Formula::operator=(const Formula& o) noexcept {
  Formula copy(o);
  std::swap(n_, copy.n_);
  return *this;
}
inline Formula& Formula::operator=(Formula&& o) noexcept {
  Formula moved(std::move(o));
  std::swap(n_, moved.n_);
  return *this;
}
inline Kind Formula::kind() const noexcept { return n_->kind; }
inline char Formula::atom() const noexcept { return n_->atom; }
inline const Formula& Formula::operand() const noexcept { return n_->left; }
inline const Formula& Formula::left() const noexcept { return n_->left; }
inline const Formula& Formula::right() const noexcept { return n_->right; }
inline std::uint32_t Formula::depth() const noexcept { return n_->depth; }
inline std::uint32_t Formula::nextDepth() const noexcept { return n_->nextDepth; }
inline std::uint64_t Formula::id() const noexcept { return n_->id; }
inline std::size_t Formula::hash() const noexcept { return n_->hash; }

// Constructors, one per alternative, fields in declaration order. Plain functions, so they can be
// handed on as function values.
Formula TRUE();
Formula FALSE();
Formula VAR(char c);
Formula NOT(const Formula& f);
Formula AND(const Formula& a, const Formula& b);
Formula OR(const Formula& a, const Formula& b);
Formula IMPLIES(const Formula& a, const Formula& b);
Formula IFF(const Formula& a, const Formula& b);
Formula G(const Formula& f);
Formula F(const Formula& f);
Formula X(const Formula& f);
Formula U(const Formula& a, const Formula& b);

// The formula of alternative k with the given fields; unary alternatives take `a` alone.
Formula make(Kind k, const Formula& a, const Formula& b);
Formula make(Kind k, const Formula& a);

// How many distinct formulas are alive now.
std::size_t liveFormulaCount();

// Lists of formulas compare position by position, optional formulas as none-or-equal: the
// operator== of std::vector and std::optional give exactly that.
using FormulaList = std::vector<Formula>;
using OptionalFormula = std::optional<Formula>;

}  // namespace pltl

template <>
struct std::hash<pltl::Formula> {
  std::size_t operator()(const pltl::Formula& f) const noexcept { return f.hash(); }
};
