/*
 * Builds formulas as shared, reference-counted nodes kept in a table split into 64 mutex-guarded
 * shards, so that building an existing structure returns its node while that node is still alive.
 * Interner::intern hashes a node's kind, atom and children's ids. It then looks the key up in the
 * shard the hash selects, and either takes a new reference on the node found or allocates a node
 * with count 1 and records it. When the last handle drops, destroy takes the node out of its
 * shard, releases its children without recursion and deletes it, while liveCount tracks how many
 * nodes exist.
 */
#include "formula/formula.h"

#include <array>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace pltl {
namespace detail {
namespace {

// Spreads every input bit over the whole word, so that small differences in kind, atom or child id
// move both the shard index and the bucket.
std::size_t mix(std::size_t h) noexcept {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

// A node's key is its alternative, atom and children; children are compared by identity, which
// is structural equality because they are interned too.
struct Key {
  Kind kind;
  char atom;
  const Node* left;
  const Node* right;
  // Computed once in intern and stored in the Node, so lookups never rehash the children.
  std::size_t hash;
};

// Transparent hash and equality let find take a Key without building a Node, and a Key hashes to
// the same value its Node later stores.
struct NodeHash {
  using is_transparent = void;
  std::size_t operator()(const Node* n) const noexcept { return n->hash; }
  std::size_t operator()(const Key& k) const noexcept { return k.hash; }
};

struct NodeEq {
  using is_transparent = void;
  static bool same(const Node* n, const Key& k) noexcept {
    return n->kind == k.kind && n->atom == k.atom && n->left.node() == k.left &&
           n->right.node() == k.right;
  }
  // Between two stored nodes identity is enough, since destroy looks a node up by its own pointer.
  bool operator()(const Node* a, const Node* b) const noexcept { return a == b; }
  bool operator()(const Node* a, const Key& k) const noexcept { return same(a, k); }
  bool operator()(const Key& k, const Node* a) const noexcept { return same(a, k); }
};

struct Shard {
  std::mutex mutex;
  std::unordered_set<const Node*, NodeHash, NodeEq> nodes;
};

constexpr std::size_t kShards = 64;
std::atomic<std::uint64_t> nextId{1};
std::atomic<std::size_t> liveCount{0};

std::array<Shard, kShards>& shards() {
  static auto* s = new std::array<Shard, kShards>();  // never destroyed: formulas may outlive main
  return *s;
}

// Uses the bits from the seventh upward, e.g. hash 0x380 gives (0x380 >> 7) % 64 = 7.
Shard& shardOf(std::size_t hash) { return shards()[(hash >> 7) % kShards]; }

// A count of zero means another thread is already destroying the node, so it must not be revived.
// compare_exchange_weak reloads r on failure, so the loop retries with the current count.
bool retainIfAlive(const Node* n) noexcept {
  std::uint32_t r = n->refs.load(std::memory_order_relaxed);
  while (r != 0)
    if (n->refs.compare_exchange_weak(r, r + 1, std::memory_order_acq_rel)) return true;
  return false;
}

}  // namespace

struct Interner {
  static Formula intern(Kind kind, char atom, const Formula* left, const Formula* right) {
    const Node* l = left ? left->node() : nullptr;
    const Node* r = right ? right->node() : nullptr;
    std::size_t h = mix(static_cast<std::size_t>(kind) * 0x9E3779B97F4A7C15ULL ^
                        static_cast<unsigned char>(atom));
    // Left and right enter the hash differently, so operand order is part of it.
    if (l) h = mix(h ^ (l->id * 0x9E3779B97F4A7C15ULL));
    if (r) h = mix(h + r->id);
    Key key{kind, atom, l, r, h};
    Shard& shard = shardOf(h);
    // The lock covers lookup through insertion, so two threads building the same formula cannot
    // both insert it.
    std::lock_guard<std::mutex> lock(shard.mutex);
    auto it = shard.nodes.find(key);
    if (it != shard.nodes.end()) {
      if (retainIfAlive(*it)) return Formula(*it);
      // Its last handle is going away on another thread; that thread will not erase our entry.
      shard.nodes.erase(it);
    }
    // The larger child value plus one for X: for AND(X(X(p)), q) the children give 2 and 0, so 2,
    // while depth is 1 + max(3, 1) = 4.
    const std::uint32_t nextBelow =
        std::max(left ? left->nextDepth() : 0u, right ? right->nextDepth() : 0u);
    // Owned until the table holds it, so that a failed insertion leaks nothing.
    std::unique_ptr<Node> n(new Node{{1},
                       kind,
                       atom,
                       1 + std::max(left ? left->depth() : 0u, right ? right->depth() : 0u),
                       nextBelow + (kind == Kind::X ? 1u : 0u),
                       nextId.fetch_add(1, std::memory_order_relaxed),
                       h,
                       left ? *left : Formula(),
                       right ? *right : Formula()});
    shard.nodes.insert(n.get());
    liveCount.fetch_add(1, std::memory_order_relaxed);
    return Formula(n.release());
  }
};

// Iterative, so that releasing a very deep formula does not recurse once per level.
void destroy(const Node* first) noexcept {
  std::vector<const Node*> doomed{first};
  while (!doomed.empty()) {
    const Node* n = doomed.back();
    doomed.pop_back();
    {
      Shard& shard = shardOf(n->hash);
      std::lock_guard<std::mutex> lock(shard.mutex);
      auto it = shard.nodes.find(n);
      // Lookup is by identity, so if intern already erased this dying node, a newer equal node in
      // the shard stays.
      if (it != shard.nodes.end() && *it == n) shard.nodes.erase(it);
    }
    auto* node = const_cast<Node*>(n);
    // Children are detached and released here rather than by the Node destructor, so a child whose
    // count reaches zero is queued instead of destroyed recursively.
    for (Formula* child : {&node->left, &node->right}) {
      const Node* c = child->n_;
      child->n_ = nullptr;
      if (c && c->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) doomed.push_back(c);
    }
    delete node;
    liveCount.fetch_sub(1, std::memory_order_relaxed);
  }
}

}  // namespace detail

// Each constructor goes through intern, so VAR('p') called twice yields one node whose count
// covers both handles.
Formula TRUE() { return detail::Interner::intern(Kind::TRUE, 0, nullptr, nullptr); }
Formula FALSE() { return detail::Interner::intern(Kind::FALSE, 0, nullptr, nullptr); }
Formula VAR(char c) { return detail::Interner::intern(Kind::VAR, c, nullptr, nullptr); }
Formula make(Kind k, const Formula& a) { return detail::Interner::intern(k, 0, &a, nullptr); }
Formula make(Kind k, const Formula& a, const Formula& b) {
  return detail::Interner::intern(k, 0, &a, &b);
}
Formula NOT(const Formula& f) { return make(Kind::NOT, f); }
Formula AND(const Formula& a, const Formula& b) { return make(Kind::AND, a, b); }
Formula OR(const Formula& a, const Formula& b) { return make(Kind::OR, a, b); }
Formula IMPLIES(const Formula& a, const Formula& b) { return make(Kind::IMPLIES, a, b); }
Formula IFF(const Formula& a, const Formula& b) { return make(Kind::IFF, a, b); }
Formula G(const Formula& f) { return make(Kind::G, f); }
Formula F(const Formula& f) { return make(Kind::F, f); }
Formula X(const Formula& f) { return make(Kind::X, f); }
Formula U(const Formula& a, const Formula& b) { return make(Kind::U, a, b); }

// A relaxed load, hence a snapshot that may lag updates from other threads.
std::size_t liveFormulaCount() { return detail::liveCount.load(std::memory_order_relaxed); }

}  // namespace pltl
