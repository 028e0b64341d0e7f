// avl_tree<K, V, Keys, Order>: the height-balanced ordered tree of key/value
// nodes behind map and multimap and the core library's own trees.
//   Keys = avl_keys::unique: an insertion meeting an equal key is refused.
//   Keys = avl_keys::multi:  equal keys are kept; a new one goes after all
//                            stored equal keys, so a run of equal keys stands
//                            in insertion order.
//   Order: less/equal traits (avl_key_order.h); by default the key type's.
// Invariants after every completed operation: parent links agree with child
// links and the top has no parent; in-order is sorted by Order (no equal
// neighbours in a unique tree); every balance equals the true height
// difference and lies in -1..1. check_invariants() verifies them.
// Positions are node pointers, null is the end; a position stays valid until
// its own node is erased (removal relinks, it never moves keys or values).
// The tree owns its nodes and frees them when destroyed; they live in the
// tree's own node_store (node_store.h), which gives its chunks back when the
// tree is cleared, destroyed or becomes empty. `count` is kept by insert,
// erase_next, erase_equal and clear only (see avl_tree_base.h). No lock: const calls may
// run concurrently and never touch the store; anything else, the store
// included, needs the owner's exclusive lock.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "core/xstring.h"

#include "storage/avl_key_order.h"
#include "storage/avl_records.h"
#include "storage/avl_search.h"
#include "storage/avl_tree_base.h"
#include "storage/node_store.h"

namespace orin::adt {

enum class avl_keys { unique, multi };

template <class K, class V, avl_keys Keys, class Order = avl_key_order<K>>
class avl_tree : public avl_tree_base {
    using search = avl_search<K, Order>;
    using key_node = avl_key_node<K>;

public:
    using key_type = K;
    using mapped_type = V;
    using order_type = Order;
    using node_type = avl_node<K, V>;
    using item_type = avl_item<K, V>;
    using entry_type = avl_entry<K, V>;
    static constexpr bool unique_keys = Keys == avl_keys::unique;

    avl_tree() = default;
    ~avl_tree() { clear(); }

    node_type* top() const { return static_cast<node_type*>(root); }
    // The first and last node in key order; null when empty.
    node_type* first() const { return root ? cast(avl_link::leftmost(root)) : nullptr; }
    node_type* last() const { return root ? cast(avl_link::rightmost(root)) : nullptr; }

    // Stores a node with copies of key and value and adds 1 to count.
    // false: refused because an equal key is stored (unique trees only);
    // nothing changed. Allocation failure propagates; the tree is unchanged.
    bool insert(const K& key, const V& value) {
        if (!insert_pair(key, value)) return false;
        ++count;
        return true;
    }

    // As insert, but leaves count to the caller. The item stays the caller's.
    bool insert_item(const item_type& item) { return insert_pair(item.key, item.value); }

    // Hangs a node built from the entry into the free child link below start
    // where its key belongs, without balancing (the caller retraces with
    // retrace_insert). Answers the new leaf; null when a unique tree meets an
    // equal key on the way (nothing allocated). An allocation failure
    // propagates and leaves the tree unchanged.
    // requires: start is a node of this tree.
    node_type* insert_leaf(node_type* start, const entry_type& entry) {
        key_node* parent = nullptr;
        avl_link** slot = leaf_slot(start, entry.key, parent);
        if (slot == nullptr) return nullptr;
        node_type* n = store_.make<node_type>(entry);
        hang_leaf(slot, parent, n);
        return n;
    }

    // The node whose key equals key (in a multi tree: the one nearest the
    // top), or null. A NaN key finds nothing.
    node_type* find(const K& key) const {
        return root ? cast(search::find(top(), key)) : nullptr;
    }
    // The same descent from a given node. requires: start != nullptr.
    static node_type* find_from(node_type* start, const K& key) {
        return cast(search::find(start, key));
    }

    // Erases the node at pos, subtracts 1 from count and answers the node
    // that followed it in key order (null at the end, or for a null pos).
    node_type* erase_next(node_type* pos) {
        if (pos == nullptr) return nullptr;
        node_type* next = pos->next();
        if (!erase_node(pos)) return nullptr;
        --count;
        return next;
    }

    // Unlinks and frees p, rebalancing; false only for an empty tree.
    // count is left to the caller. requires: p is a node of this tree.
    bool erase_node(node_type* p) {
        if (root == nullptr) return false;
        detach_node(p);
        store_.destroy(p);
        return true;
    }

    // Unlinks and frees a node with at most one child; answers where the
    // height retrace starts (null when the tree became empty). The caller
    // retraces and re-finds the top; erase_node does all of that.
    avl_link* remove_leaf(node_type* p) {
        avl_link* s = unlink_leaf(p);
        store_.destroy(p);
        return s;
    }

    // Moves the node at pos to new_key, keeping its value and its address:
    // the node is taken out as erase_next(pos) would take it out and hung in
    // again where insert(new_key, value) would hang a new node, so the tree
    // ends in exactly that shape; but no node is freed or made, so nothing
    // can fail. new_key is taken by value: its copy is made before anything
    // changes. A unique tree in which another node holds new_key refuses:
    // the node is hung in again as an insertion of restore_key would hang
    // it, now holding restore_key (a string key keeps its own bytes, which
    // equal restore_key's), and the answer is false. count stays.
    // requires: pos is a node of this tree; restore_key equals pos's key
    // (Order::equal) and may be pos's own key.
    bool rekey(node_type* pos, K new_key, const K& restore_key) {
        detach_node(pos);
        if (hang_again(pos, new_key)) {
            pos->key = std::move(new_key);
            return true;
        }
        if constexpr (!std::is_same_v<K, orin::xstr>) pos->key = restore_key;  // equal floats may differ in sign
        const bool hung = hang_again(pos, pos->key);
        assert(hung);  // pos held the only key equal to restore_key
        (void)hung;
        return false;
    }

    // Removes the node whose key equals key (by Order::equal), leaving count
    // to the caller. false: empty tree or no equal key; nothing changed.
    bool erase_key(const K& key) {
        node_type* p = find(key);
        return p != nullptr && erase_node(p);
    }

    // Frees every node; root becomes null and count 0. Nodes that need no
    // destructor are not visited: their chunks are given back whole.
    void clear() {
        count = 0;
        if (root == nullptr) return;
        if constexpr (!std::is_trivially_destructible_v<node_type>) node_type::destroy_subtree(top());
        root = nullptr;
        store_.release_all();
    }

    // The memory of the nodes, for tests and measurements.
    const node_store& store() const { return store_; }

    // Bounds: lower_bound is the first node of the run of key (else the
    // first greater node), upper_bound the first greater node; null = end.
    node_type* lower_bound(const K& key) const { return cast(search::lower_bound(top(), key)); }
    node_type* upper_bound(const K& key) const { return cast(search::upper_bound(top(), key)); }
    // (lower_bound, upper_bound) in one descent: the half-open run of key.
    std::pair<node_type*, node_type*> equal_range(const K& key) const {
        if (root == nullptr) return {nullptr, nullptr};
        key_node* lo = nullptr;
        key_node* hi = nullptr;
        if (search::equal_span(top(), lo, key, hi) == nullptr) return {cast(hi), cast(hi)};
        return {cast(lo), cast(avl_link::successor(hi))};
    }

    // Calls fn(node) for every node whose key equals key, in key order, and
    // answers how many there were. A unique tree finds its one node by one
    // plain descent (a span would go on below it to both ends of the run,
    // then to its successor). fn may change values, not keys or links.
    template <class Fn>
    std::uint64_t for_each_equal(const K& key, Fn fn) const {
        if constexpr (unique_keys) {
            node_type* n = find(key);
            if (n == nullptr) return 0;
            fn(n);
            return 1;
        } else {
            const auto [first, end] = equal_range(key);
            std::uint64_t n = 0;
            for (node_type* p = first; p != end; p = p->next(), ++n) fn(p);
            return n;
        }
    }

    // Erases every node whose key equals key, subtracting them from count,
    // and answers how many there were (a unique tree: one descent).
    std::uint64_t erase_equal(const K& key) {
        if constexpr (unique_keys) {
            if (!erase_key(key)) return 0;
            --count;
            return 1;
        } else {
            // An erase relinks nodes and never moves a pair to another node,
            // so the successor handed back and the run's end stay valid.
            auto [p, end] = equal_range(key);
            std::uint64_t n = 0;
            for (; p != end; ++n) p = erase_next(p);
            return n;
        }
    }

    // Node-level searches below start (see avl_search.h for the contracts).
    static node_type* equal_span(node_type* start, node_type*& lo, const K& key, node_type*& hi) {
        key_node* l = lo;
        key_node* h = hi;
        key_node* found = search::equal_span(start, l, key, h);
        lo = cast(l);
        hi = cast(h);
        return cast(found);
    }
    static node_type* find_first(node_type* start, const K& key) {
        return cast(search::find_first(start, key));
    }
    static node_type* find_last(node_type* start, const K& key) {
        return cast(search::find_last(start, key));
    }

    // Empty string when every invariant holds (count included), else the
    // first fault found.
    std::string check_invariants() const {
        std::uint64_t nodes = 0;
        std::string why = check_shape(nodes);
        if (!why.empty()) return why;
        if (nodes != count) {
            return "count " + std::to_string(count) + " but " + std::to_string(nodes) + " nodes";
        }
        for (node_type* a = first(); a != nullptr; a = a->next()) {
            node_type* b = a->next();
            if (b == nullptr) break;
            if (Order::less(b->key, a->key)) return "in-order sequence out of key order";
            if (unique_keys && Order::equal(a->key, b->key)) return "equal keys in a unique tree";
        }
        return {};
    }

private:
    // The node is built straight from the caller's key and value (no
    // intermediate copy) and is complete before it becomes reachable.
    bool insert_pair(const K& key, const V& value) {
        if (root == nullptr) {
            root = store_.make<node_type>(key, value);
            return true;
        }
        key_node* parent = nullptr;
        avl_link** slot = leaf_slot(top(), key, parent);
        if (slot == nullptr) return false;
        node_type* n = store_.make<node_type>(key, value);
        hang_leaf(slot, parent, n);
        retrace_insert(n);
        return true;
    }

    // Hangs the detached node n, its links cleared, where insert_pair would
    // hang a new node with key (n's own key is not read). false: a unique
    // tree holds an equal key; n stays out.
    bool hang_again(node_type* n, const K& key) {
        n->parent = nullptr;
        n->left = nullptr;
        n->right = nullptr;
        n->balance = 0;
        if (root == nullptr) {
            root = n;
            return true;
        }
        key_node* parent = nullptr;
        avl_link** slot = leaf_slot(top(), key, parent);
        if (slot == nullptr) return false;
        hang_leaf(slot, parent, n);
        retrace_insert(n);
        return true;
    }

    static node_type* cast(avl_link* l) { return static_cast<node_type*>(l); }
    static node_type* cast(key_node* n) { return static_cast<node_type*>(n); }

    static avl_link** leaf_slot(key_node* start, const K& key, key_node*& parent) {
        if constexpr (unique_keys) {
            return search::leaf_slot_unique(start, key, parent);
        } else {
            return search::leaf_slot_multi(start, key, parent);
        }
    }

    // Links the finished node n into the free slot below parent; a node is
    // complete before it becomes reachable.
    static void hang_leaf(avl_link** slot, key_node* parent, node_type* n) {
        *slot = n;
        n->parent = parent;
    }

    node_store store_{sizeof(node_type), alignof(node_type)};
};

}  // namespace orin::adt
