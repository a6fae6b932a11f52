#pragma once
// Parser combinators. A parser maps an input text to the ordered list of its readings, each a
// value and the rest of the input. The list is produced on demand: asking for the first reading
// computes no later one, and an alternative is tried only when the readings before it run out.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pltl {

template <class V>
using Parse = std::pair<V, std::string_view>;

// The readings of one input, pulled one at a time.
template <class V>
class Parses {
 public:
  using Next = std::function<std::optional<Parse<V>>()>;
  Parses() = default;  // no reading
  explicit Parses(Next next) : next_(std::move(next)) {}

  std::optional<Parse<V>> next() {
    if (!next_) return std::nullopt;
    auto r = next_();
    if (!r) next_ = nullptr;
    return r;
  }

 private:
  Next next_;
};

template <class V>
class Parser {
 public:
  using Value = V;
  using Fn = std::function<Parses<V>(std::string_view)>;
  Parser() = default;
  explicit Parser(Fn fn) : fn_(std::make_shared<Fn>(std::move(fn))) {}

  Parses<V> operator()(std::string_view s) const { return (*fn_)(s); }

 private:
  std::shared_ptr<Fn> fn_;
};

// For each reading (a, r) of p, the reading (f(a), r).
template <class V, class Fn>
auto using_(Parser<V> p, Fn f) {
  using W = std::decay_t<std::invoke_result_t<Fn&, const V&>>;
  return Parser<W>([p, f](std::string_view s) {
    return Parses<W>([ps = p(s), f]() mutable -> std::optional<Parse<W>> {
      auto r = ps.next();
      if (!r) return std::nullopt;
      return Parse<W>{f(r->first), r->second};
    });
  });
}

// For each reading of p, in order, the readings of q on its rest.
template <class V, class W>
Parser<std::pair<V, W>> thenP(Parser<V> p, Parser<W> q) {
  using R = std::pair<V, W>;
  return Parser<R>([p, q](std::string_view s) {
    struct State {
      Parses<V> ps;
      std::optional<V> a;
      Parses<W> qs;
    };
    auto st = std::make_shared<State>(State{p(s), std::nullopt, {}});
    return Parses<R>([st, q]() -> std::optional<Parse<R>> {
      for (;;) {
        if (st->a)
          if (auto b = st->qs.next()) return Parse<R>{R{*st->a, std::move(b->first)}, b->second};
        auto a = st->ps.next();
        if (!a) return std::nullopt;
        st->a = std::move(a->first);
        st->qs = q(a->second);
      }
    });
  });
}

// The readings of p, then those of q on the same input.
template <class V>
Parser<V> alt(Parser<V> p, Parser<V> q) {
  return Parser<V>([p, q](std::string_view s) {
    return Parses<V>([ps = p(s), q, s, inQ = false, qs = Parses<V>()]() mutable
                         -> std::optional<Parse<V>> {
      if (!inQ) {
        if (auto r = ps.next()) return r;
        inQ = true;
        qs = q(s);
      }
      return qs.next();
    });
  });
}

// Exactly one reading.
template <class V>
Parses<V> single(V v, std::string_view rest) {
  return Parses<V>([v = std::move(v), rest, done = false]() mutable -> std::optional<Parse<V>> {
    if (done) return std::nullopt;
    done = true;
    return Parse<V>{v, rest};
  });
}

template <class Pred>
Parser<char> satisfy(Pred pred) {
  return Parser<char>([pred](std::string_view s) {
    if (s.empty() || !pred(s.front())) return Parses<char>();
    return single(s.front(), s.substr(1));
  });
}

// Skips leading blanks (the space character only), then runs p.
template <class V>
Parser<V> token(Parser<V> p) {
  return Parser<V>([p](std::string_view s) {
    const auto n = s.find_first_not_of(' ');
    return p(n == std::string_view::npos ? s.substr(s.size()) : s.substr(n));
  });
}

// The keyword as a prefix of the input; nothing is required of what follows it.
inline Parser<std::string> string(std::string kw) {
  return Parser<std::string>([kw](std::string_view s) {
    if (!s.starts_with(kw)) return Parses<std::string>();
    return single(kw, s.substr(kw.size()));
  });
}

inline Parser<std::string> symbol(std::string kw) { return token(string(std::move(kw))); }

template <class V>
Parser<V> failParser() {
  return Parser<V>([](std::string_view) { return Parses<V>(); });
}

}  // namespace pltl
