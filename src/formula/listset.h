#pragma once
// ListSet: a set held as a sequence without repeats, in the order in which its elements first
// arrived. That order is observable (it decides which formula a tableau step takes first and the
// order of printed literals), so every operation below fixes where each element of its result
// comes from. Elements are compared only with their type's operator==; hashable element types
// (formulas) get a hash index on large arguments, which never changes an order.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pltl {

template <class T>
class ListSet;

namespace detail {

template <class T>
concept Hashable = requires(const T& x) {
  { std::hash<T>{}(x) } -> std::convertible_to<std::size_t>;
};

// Linear scans win on the small sets the tableau mostly holds.
inline constexpr std::size_t kIndexFrom = 24;

template <class T>
const std::vector<T>& seq(const std::vector<T>& xs) { return xs; }
template <class T>
const std::vector<T>& seq(const ListSet<T>& s) { return s.elems(); }

// Membership in t, with an index when t is large enough to pay for one.
template <class T>
class Lookup {
 public:
  explicit Lookup(const std::vector<T>& t) : t_(t) {
    if constexpr (Hashable<T>)
      if (t.size() >= kIndexFrom) index_.insert(t.begin(), t.end()), indexed_ = true;
  }
  bool contains(const T& y) const {
    if constexpr (Hashable<T>)
      if (indexed_) return index_.count(y) != 0;
    for (const T& x : t_)
      if (x == y) return true;
    return false;
  }

 private:
  const std::vector<T>& t_;
  std::unordered_set<T> index_;
  bool indexed_ = false;
};

// Appends elements to out unless already there; indexes out once it grows large.
template <class T>
class Accumulator {
 public:
  explicit Accumulator(std::vector<T>& out) : out_(out) {}
  bool add(const T& x) {
    if constexpr (Hashable<T>) {
      if (out_.size() >= kIndexFrom) {
        if (seen_.empty()) seen_.insert(out_.begin(), out_.end());
        if (!seen_.insert(x).second) return false;
        out_.push_back(x);
        return true;
      }
    }
    for (const T& y : out_)
      if (y == x) return false;
    out_.push_back(x);
    return true;
  }

 private:
  std::vector<T>& out_;
  std::unordered_set<T> seen_;
};

}  // namespace detail

template <class T>
class ListSet {
 public:
  ListSet() = default;

  const std::vector<T>& elems() const noexcept { return items_ ? *items_ : none(); }
  std::size_t size() const noexcept { return items_ ? items_->size() : 0; }
  auto begin() const noexcept { return elems().begin(); }
  auto end() const noexcept { return elems().end(); }
  // Whether the two hold one and the same storage, hence equal sequences.
  bool sharesWith(const ListSet& o) const noexcept { return items_ == o.items_; }

  // Set equality: each contains the other, order ignored.
  friend bool operator==(const ListSet& s, const ListSet& t) {
    if (s.sharesWith(t)) return true;
    if constexpr (detail::Hashable<T>) {
      // Without repeats on either side, equal sizes and one inclusion make both.
      return s.size() == t.size() && isSubsetOf(s.elems(), t.elems());
    } else {
      return isSubsetOf(s.elems(), t.elems()) && isSubsetOf(t.elems(), s.elems());
    }
  }

  // Only for sequences already known to hold no repeats.
  static ListSet fromDistinct(std::vector<T> xs) {
    ListSet s;
    if (!xs.empty()) s.items_ = std::make_shared<const std::vector<T>>(std::move(xs));
    return s;
  }

 private:
  static bool isSubsetOf(const std::vector<T>& s, const std::vector<T>& t) {
    detail::Lookup<T> in(t);
    for (const T& x : s)
      if (!in.contains(x)) return false;
    return true;
  }
  static const std::vector<T>& none() noexcept {
    static const std::vector<T> empty;
    return empty;
  }
  // Immutable, so copies of a set (node fields passed on unchanged) share one sequence and never
  // touch the elements' reference counts.
  std::shared_ptr<const std::vector<T>> items_;
};

template <class T>
ListSet<T> emptySet() { return {}; }

template <class T>
ListSet<T> singleton(T x) { return ListSet<T>::fromDistinct({std::move(x)}); }

template <class T>
std::vector<T> removeDuplicates(const std::vector<T>& xs) {
  std::vector<T> out;
  out.reserve(xs.size());
  detail::Accumulator<T> acc(out);
  for (const T& x : xs) acc.add(x);
  return out;
}

template <class T>
ListSet<T> mkSet(const std::vector<T>& xs) { return ListSet<T>::fromDistinct(removeDuplicates(xs)); }

template <class T>
const std::vector<T>& elems(const ListSet<T>& s) { return s.elems(); }

template <class T>
bool isEmpty(const ListSet<T>& s) { return s.size() == 0; }

template <class S, class T>
bool isIn(const S& s, const T& y) {
  for (const T& x : detail::seq(s))
    if (x == y) return true;
  return false;
}

template <class S1, class S2>
bool isSubset(const S1& s, const S2& t) {
  const auto& xs = detail::seq(s);
  using T = typename std::decay_t<decltype(xs)>::value_type;
  detail::Lookup<T> in(detail::seq(t));
  for (const T& x : xs)
    if (!in.contains(x)) return false;
  return true;
}

// The elements of s, then those of t not in s, in the order of t.
template <class T>
ListSet<T> union_(const ListSet<T>& s, const ListSet<T>& t) {
  if (t.size() == 0) return s;
  if (s.size() == 0) return t;
  std::vector<T> out;
  out.reserve(s.size() + t.size());
  out = s.elems();
  detail::Accumulator<T> acc(out);
  for (const T& x : t) acc.add(x);
  return ListSet<T>::fromDistinct(std::move(out));
}

// The elements of s not in t, in the order of s; repeats of a plain sequence stay.
template <class T>
std::vector<T> minus(const std::vector<T>& s, const std::vector<T>& t) {
  detail::Lookup<T> in(t);
  std::vector<T> out;
  out.reserve(s.size());
  for (const T& x : s)
    if (!in.contains(x)) out.push_back(x);
  return out;
}
template <class T>
ListSet<T> minus(const ListSet<T>& s, const ListSet<T>& t) {
  return ListSet<T>::fromDistinct(minus(s.elems(), t.elems()));
}
template <class T>
ListSet<T> minus(const ListSet<T>& s, const std::vector<T>& t) {
  return ListSet<T>::fromDistinct(minus(s.elems(), t));
}

// Each result stands where the first element mapping to it stood.
template <class Fn, class T>
auto mapSet(Fn&& f, const ListSet<T>& s) {
  using R = std::decay_t<std::invoke_result_t<Fn&, const T&>>;
  std::vector<R> out;
  out.reserve(s.size());
  detail::Accumulator<R> acc(out);
  for (const T& x : s) acc.add(f(x));
  return ListSet<R>::fromDistinct(std::move(out));
}

template <class Pred, class T>
ListSet<T> filterSet(Pred&& p, const ListSet<T>& s) {
  std::vector<T> out;
  for (const T& x : s)
    if (p(x)) out.push_back(x);
  return ListSet<T>::fromDistinct(std::move(out));
}

template <class Pred, class T>
std::pair<ListSet<T>, ListSet<T>> partitionSet(Pred&& p, const ListSet<T>& s) {
  std::vector<T> yes, no;
  for (const T& x : s) (p(x) ? yes : no).push_back(x);
  return {ListSet<T>::fromDistinct(std::move(yes)), ListSet<T>::fromDistinct(std::move(no))};
}

// Right fold: k(x1, k(x2, ... k(xn, z))).
template <class K, class Z, class T>
Z foldSet(K&& k, Z z, const ListSet<T>& s) {
  const auto& xs = s.elems();
  for (auto it = xs.rbegin(); it != xs.rend(); ++it) z = k(*it, std::move(z));
  return z;
}

// Right fold whose step also sees the elements after the current one.
template <class K, class Z, class T>
Z foldrWithTail(K&& k, Z z, const std::vector<T>& xs) {
  const std::span<const T> all(xs);
  for (std::size_t i = xs.size(); i-- > 0;) z = k(xs[i], all.subspan(i + 1), std::move(z));
  return z;
}

template <class T>
bool setEq(const ListSet<T>& s, const ListSet<T>& t) { return s == t; }
template <class T>
bool setNotEq(const ListSet<T>& s, const ListSet<T>& t) { return !(s == t); }

}  // namespace pltl
