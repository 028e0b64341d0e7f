// ranked_avl_tree<K, Keys, Order>: the counted AVL tree behind the set and
// multiset containers. Every node also counts the nodes of its subtree, so
// rank, top-k and range questions follow one path from the root.
//   Keys = ranked_keys::unique: an insertion meeting an equal key is refused.
//   Keys = ranked_keys::multi:  equal keys are kept; a new one goes after
//                               every stored equal key (insertion order).
// Invariants after every completed operation (check_invariants verifies
// them): the ranked_tree_base.h shape rules; the in-order sequence ascends
// by Order (strictly in a unique tree); no key is a NaN.
// A NaN is refused as a key and finds nothing as a search key or bound.
// Node pointers stay valid until their own node is erased. The tree owns
// its nodes; they live in the tree's own node_store (node_store.h), which
// gives its chunks back when the tree is cleared, destroyed or becomes
// empty. No lock: const calls may run concurrently and never touch the
// store; anything else, the store included, needs the owner's exclusive lock.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "core/xvector.h"
#include "storage/avl_key_order.h"
#include "storage/node_store.h"
#include "storage/ranked_search.h"

namespace orin::adt {

enum class ranked_keys { unique, multi };

// The selections by key: two bounds (low a, high b; "le"/"lt" name the test
// on b, "ge"/"gt" the test on a), equality with a, or one bound a.
enum class ranked_select { lege, ltge, legt, ltgt, eq, gt, lt, ge, le };

template <class K, ranked_keys Keys, class Order = avl_key_order<K>>
class ranked_avl_tree : public ranked_tree_base {
public:
    using key_type = K;
    using node_type = ranked_node<K>;
    static constexpr bool unique_keys = Keys == ranked_keys::unique;
    using search = ranked_search<K, Order, unique_keys>;

    ranked_avl_tree() = default;
    ~ranked_avl_tree() { clear(); }

    node_type* top() const { return node_type::cast(root); }
    // The first and last node in key order; null when empty.
    node_type* first() const { return root ? node_type::cast(avl_link::leftmost(root)) : nullptr; }
    node_type* last() const { return root ? node_type::cast(avl_link::rightmost(root)) : nullptr; }

    // True iff k has a place in the key order (every key but a NaN).
    static bool is_ordered(const K& k) {
        if constexpr (std::is_floating_point_v<K>) {
            return !std::isnan(k);
        } else {
            (void)k;
            return true;
        }
    }

    // Stores a copy of key. false: a NaN, or (unique trees) an equal key is
    // stored; nothing changed. An allocation failure propagates and leaves
    // the tree unchanged.
    bool insert(const K& key) {
        if (!is_ordered(key)) return false;
        node_type* parent = nullptr;
        bool left = false;
        if (!place_for(key, parent, left)) return false;
        hang(store_.make<node_type>(key), parent, left);
        return true;
    }

    // The first node equal to key on the descent from the root (in a multi
    // tree not necessarily the first of its run), or null.
    node_type* find(const K& key) const {
        return root != nullptr && is_ordered(key) ? search::find(top(), key) : nullptr;
    }

    // Erases the node that find(key) answers. false: none; nothing changed.
    bool erase(const K& key) {
        node_type* n = find(key);
        return n != nullptr && erase_node(n);
    }

    // Unlinks and frees n, rebalancing. false only for an empty tree.
    // requires: n is a node of this tree.
    bool erase_node(node_type* n) {
        if (root == nullptr) return false;
        detach_node(n);
        store_.destroy(n);
        return true;
    }

    // 0-based position of the node find(key) answers; -1 when there is none.
    std::int64_t rank(const K& key) const {
        const node_type* n = find(key);
        return n == nullptr ? -1 : static_cast<std::int64_t>(position_of(n));
    }

    // Replaces the element find(a) answers by b. false: empty tree, a
    // absent, or b refused (a NaN, or in a unique tree another element equal
    // to b); nothing changed then. b is copied before anything changes and
    // the node is relinked, not freed and made again, so an allocation
    // failure leaves the tree unchanged.
    bool replace_key(const K& a, const K& b) {
        node_type* n = find(a);
        if (n == nullptr || !is_ordered(b)) return false;
        if constexpr (unique_keys) {
            const node_type* same = find(b);
            if (same != nullptr && same != n) return false;
        }
        K copy(b);
        relink_with(n, copy);
        return true;
    }

    // For each key of `keys` in turn, replaces the element find(key) answers
    // by b, as replace_key does in a multi tree. Every copy of b is made
    // before the first change, so an allocation failure leaves the tree
    // unchanged. false: b is a NaN (nothing changed). requires: a multi
    // tree, and every key of `keys` was read from it, as often as it is stored.
    bool replace_keys(const xvector<K>& keys, const K& b) {
        static_assert(!unique_keys, "equal replacements need a multi tree");
        if (!is_ordered(b)) return false;
        xvector<K> copies;
        copies.resize(keys.size);
        for (std::uint64_t i = 0; i < keys.size; ++i) copies[i] = b;
        for (std::uint64_t i = 0; i < keys.size; ++i) relink_with(find(keys[i]), copies[i]);
        return true;
    }

    // Frees every node; the tree is empty and usable again. Nodes that need
    // no destructor are not visited: their chunks are given back whole.
    void clear() {
        if (root == nullptr) return;
        if constexpr (!std::is_trivially_destructible_v<node_type>) node_type::destroy_subtree(top());
        root = nullptr;
        store_.release_all();
    }

    // The memory of the nodes, for tests and measurements.
    const node_store& store() const { return store_; }

    // Bound searches; null on an empty tree, for a NaN, or when no node qualifies.
    node_type* first_ge(const K& k) const { return searchable(k) ? search::first_ge(top(), k) : nullptr; }
    node_type* first_gt(const K& k) const { return searchable(k) ? search::first_gt(top(), k) : nullptr; }
    node_type* last_le(const K& k) const { return searchable(k) ? search::last_le(top(), k) : nullptr; }
    node_type* last_lt(const K& k) const { return searchable(k) ? search::last_lt(top(), k) : nullptr; }

    // Appends first, its successors, and last; false (nothing appended) when
    // either is null. Stops at the end of the tree should last not follow.
    static bool collect_range(node_type* first, node_type* last, xvector<node_type*>& out) {
        if (first == nullptr || last == nullptr) return false;
        for (node_type* p = first; p != nullptr; p = p->next()) {
            out.push_back(p);
            if (p == last) break;
        }
        return true;
    }

    // Appends the nodes that the selection takes, ascending. b is read by
    // the two-bound selections only. An empty tree appends nothing.
    void select_nodes(ranked_select word, const K& a, const K& b, xvector<node_type*>& out) const {
        node_type* lo = nullptr;
        node_type* hi = nullptr;
        switch (word) {
            case ranked_select::lege: lo = first_ge(a); hi = last_le(b); break;
            case ranked_select::ltge: lo = first_ge(a); hi = last_lt(b); break;
            case ranked_select::legt: lo = first_gt(a); hi = last_le(b); break;
            case ranked_select::ltgt: lo = first_gt(a); hi = last_lt(b); break;
            case ranked_select::eq: lo = first_ge(a); hi = last_le(a); break;
            case ranked_select::gt: lo = first_gt(a); hi = lo ? last() : nullptr; break;
            case ranked_select::ge: lo = first_ge(a); hi = lo ? last() : nullptr; break;
            case ranked_select::lt: hi = last_lt(a); lo = hi ? first() : nullptr; break;
            case ranked_select::le: hi = last_le(a); lo = hi ? first() : nullptr; break;
        }
        if (lo == nullptr || hi == nullptr || Order::less(hi->key, lo->key)) return;
        collect_range(lo, hi, out);
    }

    // The keys of select_nodes, written over out from index 0 (out's size
    // becomes their number, 0 included). An empty tree leaves out untouched.
    void select_keys(ranked_select word, const K& a, const K& b, xvector<K>& out) const {
        if (root == nullptr) return;
        xvector<node_type*> nodes;
        select_nodes(word, a, b, nodes);
        out.resize(nodes.size);
        for (std::uint64_t i = 0; i < nodes.size; ++i) out[i] = nodes[i]->key;
    }

    // Appends the min(k, size) largest (or smallest) nodes, k = 0 meaning
    // every node: largest first for max, smallest first for min.
    void top_nodes(bool largest, std::uint64_t k, xvector<node_type*>& out) const {
        if (root == nullptr) return;
        std::uint64_t countdown = k - 1;  // k = 0 wraps: every node
        if (largest) {
            node_type::walk_desc(top(), countdown, out);
        } else {
            node_type::walk_asc(top(), countdown, out);
        }
    }

    // The k largest / smallest keys written over out in ascending order.
    // false (out untouched): empty tree or k = 0.
    bool max_k(std::uint64_t k, xvector<K>& out) const { return top_keys(true, k, out); }
    bool min_k(std::uint64_t k, xvector<K>& out) const { return top_keys(false, k, out); }

    // Empty string when every invariant holds, else the first fault found.
    std::string check_invariants() const {
        std::uint64_t nodes = 0;
        std::string why = check_shape(nodes);
        if (!why.empty()) return why;
        for (const node_type* a = first(); a != nullptr; a = a->next()) {
            if (!is_ordered(a->key)) return "a NaN key is stored";
            const node_type* b = a->next();
            if (b == nullptr) break;
            if (Order::less(b->key, a->key)) return "in-order sequence out of key order";
            if (unique_keys && !Order::less(a->key, b->key)) return "equal keys in a unique tree";
        }
        return {};
    }

private:
    // Where a node with key would be hung: below `parent` on its left or
    // right (the root when parent is null). false: a unique tree holds an
    // equal key. A multi tree places key after every equal key.
    bool place_for(const K& key, node_type*& parent, bool& left) const {
        parent = nullptr;
        left = false;
        for (avl_link* p = root; p != nullptr; p = left ? p->left : p->right) {
            parent = node_type::cast(p);
            left = Order::less(key, parent->key);
            if constexpr (unique_keys) {
                if (!left && !Order::less(parent->key, key)) return false;
            }
        }
        return true;
    }

    // Hangs the unlinked node n at the place place_for found and rebalances.
    void hang(node_type* n, node_type* parent, bool left) {
        n->parent = parent;
        if (parent == nullptr) {
            root = n;
            return;
        }
        (left ? parent->left : parent->right) = n;
        retrace_insert(n);
    }

    // Takes n out, swaps `key` into it and hangs it again at the new key's
    // place. Allocates nothing and cannot fail; `key` receives n's old key.
    // requires: n is a node of this tree; key is ordered and, in a unique
    // tree, equal to no other element.
    void relink_with(node_type* n, K& key) noexcept {
        detach_node(n);
        n->parent = n->left = n->right = nullptr;
        n->balance = 0;
        n->subtree_count = 1;
        using std::swap;
        swap(n->key, key);
        node_type* parent = nullptr;
        bool left = false;
        place_for(n->key, parent, left);
        hang(n, parent, left);
    }

    bool searchable(const K& k) const { return root != nullptr && is_ordered(k); }

    bool top_keys(bool largest, std::uint64_t k, xvector<K>& out) const {
        if (root == nullptr || k == 0) return false;
        xvector<node_type*> nodes;
        top_nodes(largest, k, nodes);
        const std::uint64_t m = nodes.size;
        out.resize(m);
        for (std::uint64_t i = 0; i < m; ++i) out[i] = nodes[largest ? m - 1 - i : i]->key;
        return true;
    }

    node_store store_{sizeof(node_type), alignof(node_type)};
};

}  // namespace orin::adt
