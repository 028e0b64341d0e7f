// Bodies of the sequence layers (containers/sequence_adt.h). Included only by
// the units that instantiate the sequence kinds (vec_adt.cpp, stack_adt.cpp,
// heap_adt.cpp, deque_adt.cpp, queue_adt.cpp, list_adt.cpp).
#pragma once

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/sequence_adt.h"
#include "containers/sequence_rules.h"
#include "storage/element_order.h"

namespace orin::db::nosql::nosql_db {

// ---- sequence_adt ----

template <typename K, typename V, typename Store>
void sequence_adt<K, V, Store>::free_contents() {
    // Elements and their storage are freed first, then the header's own contents through ab_adt;
    // no lock is taken here, so nothing else may be using the container while this runs.
    this->free_all();
    ab_adt::free_contents();
}

template <typename K, typename V, typename Store>
std::uint64_t sequence_adt<K, V, Store>::size() {
    // The shared lock keeps the count from changing while it is read; get_count reaches the count
    // only through this call.
    orin::platform::shared_lock_guard guard(this->lock);
    return this->count();
}

template <typename K, typename V, typename Store>
bool sequence_adt<K, V, Store>::save(std::string& out) {
    // The shared lock spans the header, the count and every element, so the count written always
    // matches the number of elements that follow it.
    orin::platform::shared_lock_guard guard(this->lock);
    this->write_header(out);
    const std::uint64_t n = this->count();
    put_u64(out, n);
    // One cursor stepped with next() walks the elements in one pass; calling cursor_at(i) for each
    // index would walk from the head every time in the linked store.
    auto at = this->cursor_at(0);
    // For elements [4, 9, 2]: the u64 3, then 4, 9 and 2 in that order.
    for (std::uint64_t i = 0; i < n; ++i, at.next()) put_element(out, at.get());
    return true;
}

template <typename K, typename V, typename Store>
bool sequence_adt<K, V, Store>::load(orin::byte_reader& in) {
    // Loaded elements go in after any already held, through the store's add_loaded; the heap store
    // pushes each one and refuses a NaN or an over-long string.
    orin::platform::exclusive_lock_guard guard(this->lock);
    return get_sequence_body<K>(in, [this](const K& e) { return this->add_loaded(e); });
}

template <typename K, typename V, typename Store>
bool sequence_adt<K, V, Store>::get_all(xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // copy_out appends after whatever out already holds, so a caller's earlier results stay in
    // front.
    copy_out(0, this->count(), out);
    return true;
}

template <typename K, typename V, typename Store>
bool sequence_adt<K, V, Store>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V, typename Store>
bool sequence_adt<K, V, Store>::del_all() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    this->remove_all();
    return true;
}

template <typename K, typename V, typename Store>
std::string sequence_adt<K, V, Store>::check_invariants() {
    orin::platform::shared_lock_guard guard(this->lock);
    return this->check_store();
}

template <typename K, typename V, typename Store>
void sequence_adt<K, V, Store>::copy_out(std::uint64_t first, std::uint64_t end, xvector<K>& out) {
    // Example: out holds 2 items, first 3, end 5: out grows to 4 and slots 2 and 3 get indexes 3
    // and 4. Requires first <= end, or end - first wraps around.
    const std::uint64_t base = out.size;
    out.resize(base + (end - first));
    auto at = this->cursor_at(first);
    for (std::uint64_t i = first; i < end; ++i, at.next()) out.data[base + i - first] = at.get();
}

template <typename K, typename V, typename Store>
void sequence_adt<K, V, Store>::overwrite(std::uint64_t first, std::uint64_t end, const K& v) {
    // overwrite_each is told the count end - first, so for strings it copies exactly that many
    // before any slot is touched.
    overwrite_each(end - first, v, [&](auto&& store) {
        auto at = this->cursor_at(first);
        // The store is called once for each index, in order, which matches the order in which
        // overwrite_each hands out its prepared copies.
        for (std::uint64_t i = first; i < end; ++i, at.next()) store(at.get());
    });
}

// ---- back_sequence ----

template <typename K, typename V, typename Store>
bool back_sequence<K, V, Store>::get_last(K& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // first() and last() require a non-empty store, so the count is checked first, under the same
    // lock.
    if (this->count() == 0) return false;
    out = this->last();
    return true;
}

template <typename K, typename V, typename Store>
bool back_sequence<K, V, Store>::ins_last(const K& v) {
    // The string-length check needs no lock, so a refused value returns before the exclusive lock
    // is taken.
    if (!is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    this->append(v);
    return true;
}

template <typename K, typename V, typename Store>
bool back_sequence<K, V, Store>::set_all(const K& v) {
    // Passing true makes set_all on an empty sequence succeed and change nothing.
    return overwrite_all(v, true);
}

template <typename K, typename V, typename Store>
bool back_sequence<K, V, Store>::set_last(const K& v) {
    if (!is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (this->count() == 0) return false;
    // last() returns a reference, so the element is overwritten in place.
    this->last() = v;
    return true;
}

template <typename K, typename V, typename Store>
bool back_sequence<K, V, Store>::remove_last() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    // The empty check comes first because the array store's erase_last would lower a zero size.
    if (this->count() == 0) return false;
    this->erase_last();
    return true;
}

template <typename K, typename V, typename Store>
bool back_sequence<K, V, Store>::overwrite_all(const K& v, bool empty_answer) {
    if (!is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    const std::uint64_t n = this->count();
    // The caller chooses the answer for an empty sequence; the storable check above still runs
    // first.
    if (n == 0) return empty_answer;
    this->overwrite(0, n, v);
    return true;
}

// ---- two_ended_sequence ----

template <typename K, typename V, typename Store>
bool two_ended_sequence<K, V, Store>::get_idx(const K& key, std::uint64_t& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // A linear scan from index 0: for [5, 7, 5] and key 5 the answer is 0, the first match.
    const std::uint64_t n = this->count();
    auto at = this->cursor_at(0);
    for (std::uint64_t i = 0; i < n; ++i, at.next()) {
        if (orin::adt::element_equal(at.get(), key)) {
            out = i;
            return true;
        }
    }
    return false;
}

template <typename K, typename V, typename Store>
bool two_ended_sequence<K, V, Store>::get_first(K& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    if (this->count() == 0) return false;
    // Read under the shared lock, after the count check that first() requires.
    out = this->first();
    return true;
}

template <typename K, typename V, typename Store>
bool two_ended_sequence<K, V, Store>::set_first(const K& v) {
    if (!is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    // Checked after the lock is taken, because the count can change until then.
    if (this->count() == 0) return false;
    this->first() = v;
    return true;
}

template <typename K, typename V, typename Store>
bool two_ended_sequence<K, V, Store>::remove_first() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (this->count() == 0) return false;
    this->erase_first();
    return true;
}

// ---- positional_sequence ----

template <typename K, typename V, typename Store>
bool positional_sequence<K, V, Store>::get_nth(std::uint64_t pos, K& out) {
    // pos == 0 does not depend on the contents, so it is refused before locking; pos > count is
    // checked under the lock.
    if (pos == 0) return false;
    orin::platform::shared_lock_guard guard(this->lock);
    if (pos > this->count()) return false;
    // Position pos is index pos - 1; in the linked store, cursor_at follows pos - 1 links.
    out = this->cursor_at(pos - 1).get();
    return true;
}

template <typename K, typename V, typename Store>
bool positional_sequence<K, V, Store>::get_range(std::uint64_t a, std::uint64_t b, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    // Example: size 4, a = 2, b = 9 gives first 1 and end 4, so positions 2 to 4 are copied.
    if (!range_indexes(this->count(), a, b, first, end)) return false;
    this->copy_out(first, end, out);
    return true;
}

template <typename K, typename V, typename Store>
bool positional_sequence<K, V, Store>::get_first_k(std::uint64_t k, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    // Example: size 3, k = 5 gives taken 3; on an empty sequence taken is 0 and nothing is
    // appended.
    if (!count_from_end(this->count(), k, taken)) return false;
    this->copy_out(0, taken, out);
    return true;
}

template <typename K, typename V, typename Store>
bool positional_sequence<K, V, Store>::get_last_k(std::uint64_t k, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    const std::uint64_t n = this->count();
    std::uint64_t taken = 0;
    if (!count_from_end(n, k, taken)) return false;
    // Example: n = 5, k = 2 gives taken 2, so indexes 3 and 4, the last two, are copied.
    this->copy_out(n - taken, n, out);
    return true;
}

template <typename K, typename V, typename Store>
bool positional_sequence<K, V, Store>::ins_first(const K& v) {
    if (!is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    this->prepend(v);
    return true;
}

template <typename K, typename V, typename Store>
bool positional_sequence<K, V, Store>::set_nth(std::uint64_t pos, const K& v) {
    if (pos == 0 || !is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (pos > this->count()) return false;
    // get() returns a reference into the store, so the assignment changes the element itself.
    this->cursor_at(pos - 1).get() = v;
    return true;
}

template <typename K, typename V, typename Store>
bool positional_sequence<K, V, Store>::set_range(std::uint64_t a, std::uint64_t b, const K& v) {
    if (!is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    // Ranges are checked against the count under the exclusive lock, so they cannot go stale
    // before the overwrite.
    if (!range_indexes(this->count(), a, b, first, end)) return false;
    this->overwrite(first, end, v);
    return true;
}

template <typename K, typename V, typename Store>
bool positional_sequence<K, V, Store>::set_first_k(std::uint64_t k, const K& v) {
    if (!is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(this->count(), k, taken)) return false;
    // With taken 0 on an empty sequence, the overwrite covers nothing and the answer is still
    // true.
    this->overwrite(0, taken, v);
    return true;
}

template <typename K, typename V, typename Store>
bool positional_sequence<K, V, Store>::set_last_k(std::uint64_t k, const K& v) {
    if (!is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    const std::uint64_t n = this->count();
    std::uint64_t taken = 0;
    if (!count_from_end(n, k, taken)) return false;
    // Example: n = 6, k = 2 overwrites indexes 4 and 5.
    this->overwrite(n - taken, n, v);
    return true;
}

// ---- editable_sequence ----

template <typename K, typename V, typename Store>
bool editable_sequence<K, V, Store>::del_nth(std::uint64_t pos) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    // Both bounds are checked under the lock; position pos is the single index pos - 1.
    if (pos == 0 || pos > this->count()) return false;
    this->erase_range(pos - 1, pos);
    return true;
}

template <typename K, typename V, typename Store>
bool editable_sequence<K, V, Store>::del_first() {
    // remove_first takes the exclusive lock itself, so none is taken here.
    return this->remove_first();
}

template <typename K, typename V, typename Store>
bool editable_sequence<K, V, Store>::del_last() {
    return this->remove_last();
}

template <typename K, typename V, typename Store>
bool editable_sequence<K, V, Store>::del_range(std::uint64_t a, std::uint64_t b) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    if (!range_indexes(this->count(), a, b, first, end)) return false;
    // Example: size 5, a = 2, b = 3 removes indexes 1 and 2, and the later elements move up.
    this->erase_range(first, end);
    return true;
}

template <typename K, typename V, typename Store>
bool editable_sequence<K, V, Store>::del_first_k(std::uint64_t k) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(this->count(), k, taken)) return false;
    // When taken is 0, erase_range(0, 0) removes nothing and the answer is true.
    this->erase_range(0, taken);
    return true;
}

template <typename K, typename V, typename Store>
bool editable_sequence<K, V, Store>::del_last_k(std::uint64_t k) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    const std::uint64_t n = this->count();
    std::uint64_t taken = 0;
    if (!count_from_end(n, k, taken)) return false;
    // The range ends at n, so the array store only lowers its size instead of moving elements.
    this->erase_range(n - taken, n);
    return true;
}

template <typename K, typename V, typename Store>
bool editable_sequence<K, V, Store>::ins_nth(std::uint64_t pos, const K& v) {
    if (pos == 0 || !is_storable_value(v)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    // count + 1 is allowed so that an insert can append: for size 3, pos 4 calls insert_at(3).
    if (pos > this->count() + 1) return false;
    this->insert_at(pos - 1, v);
    return true;
}

}  // namespace orin::db::nosql::nosql_db
