// Bodies of vec_adt<K,V> and the 14 classes vec_adt<K, u08>.
#include "containers/vec_adt.h"

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/sequence_rules.h"
#include "storage/element_order.h"
#include "storage/xvector_ranges.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::exclusive_lock_guard;
using orin::platform::shared_lock_guard;

// Frees the element array before the base's free_contents runs.
template <typename K, typename V>
void vec_adt<K, V>::free_contents() {
    elements.destroy();
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t vec_adt<K, V>::size() {
    shared_lock_guard guard(this->lock);
    return elements.size;
}

// The body is the u64 count, then each element from index 0.
template <typename K, typename V>
bool vec_adt<K, V>::save(std::string& out) {
    shared_lock_guard guard(this->lock);
    this->write_header(out);
    put_u64(out, elements.size);
    for (const K& e : elements) put_element(out, e);
    return true;
}

// Elements are appended after any held ones, in body order, under the exclusive lock.
template <typename K, typename V>
bool vec_adt<K, V>::load(orin::byte_reader& in) {
    exclusive_lock_guard guard(this->lock);
    return get_sequence_body<K>(in, [this](const K& e) {
        elements.push_back(e);
        return true;
    });
}

// Appends elements [first, end) after out's existing items and sizes out once: with out holding 2,
// first 3 and end 5, out grows to 4 and gets elements 3 and 4 at indexes 2 and 3. requires: first
// <= end <= elements.size.
template <typename K, typename V>
void vec_adt<K, V>::copy_out(std::uint64_t first, std::uint64_t end, xvector<K>& out) const {
    const std::uint64_t base = out.size;
    out.resize(base + (end - first));
    for (std::uint64_t i = first; i < end; ++i) out.data[base + i - first] = elements.data[i];
}

// Overwrites elements [first, end) with v; overwrite_each receives the count end - first and a
// callback that applies its store to each element in index order.
template <typename K, typename V>
void vec_adt<K, V>::overwrite(std::uint64_t first, std::uint64_t end, const K& v) {
    overwrite_each(end - first, v, [&](auto&& store) {
        for (std::uint64_t i = first; i < end; ++i) store(elements.data[i]);
    });
}

// Copies every element, index 0 first, after out's existing items.
template <typename K, typename V>
bool vec_adt<K, V>::get_all(xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    copy_out(0, elements.size, out);
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

// Scans from index 0, and out gets the 0-based index of the first equal element, unlike the
// 1-based positions of get_nth. out is left alone when nothing matches.
template <typename K, typename V>
bool vec_adt<K, V>::get_idx(const K& key, std::uint64_t& out) {
    shared_lock_guard guard(this->lock);
    for (std::uint64_t i = 0; i < elements.size; ++i) {
        if (orin::adt::element_equal(elements.data[i], key)) {
            out = i;
            return true;
        }
    }
    return false;
}

// Positions are 1-based, so pos 3 reads data[2]. pos 0 is refused before the lock, and a pos above
// size after it.
template <typename K, typename V>
bool vec_adt<K, V>::get_nth(std::uint64_t pos, K& out) {
    if (pos == 0) return false;
    shared_lock_guard guard(this->lock);
    if (pos > elements.size) return false;
    out = elements.data[pos - 1];
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::get_first(K& out) {
    shared_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    out = elements.data[0];
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::get_last(K& out) {
    shared_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    out = elements.data[elements.size - 1];
    return true;
}

// range_indexes turns a and b into the half-open index range [first, end) or refuses them; the
// copy uses those indexes unchanged.
template <typename K, typename V>
bool vec_adt<K, V>::get_range(std::uint64_t a, std::uint64_t b, xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    if (!range_indexes(elements.size, a, b, first, end)) return false;
    copy_out(first, end, out);
    return true;
}

// count_from_end gives taken, the number of elements to take, and the first taken elements are
// copied.
template <typename K, typename V>
bool vec_adt<K, V>::get_first_k(std::uint64_t k, xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.size, k, taken)) return false;
    copy_out(0, taken, out);
    return true;
}

// Copies the last taken elements: with size 5 and taken 2, indexes 3 and 4.
template <typename K, typename V>
bool vec_adt<K, V>::get_last_k(std::uint64_t k, xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.size, k, taken)) return false;
    copy_out(elements.size - taken, elements.size, out);
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::del_all() {
    exclusive_lock_guard guard(this->lock);
    elements.resize(0);
    return true;
}

// Removes the element at 1-based pos, and the later elements move down one.
template <typename K, typename V>
bool vec_adt<K, V>::del_nth(std::uint64_t pos) {
    exclusive_lock_guard guard(this->lock);
    if (pos == 0 || pos > elements.size) return false;
    orin::adt::xvector_erase_at(elements, pos - 1);
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::del_first() {
    exclusive_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    // Every later element moves down one index.
    orin::adt::xvector_erase_at(elements, 0);
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::del_last() {
    exclusive_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    // Only the size is lowered, by one, so nothing moves.
    elements.resize(elements.size - 1);
    return true;
}

// Removes the same half-open range that get_range would copy.
template <typename K, typename V>
bool vec_adt<K, V>::del_range(std::uint64_t a, std::uint64_t b) {
    exclusive_lock_guard guard(this->lock);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    if (!range_indexes(elements.size, a, b, first, end)) return false;
    orin::adt::xvector_erase_range(elements, first, end);
    return true;
}

// Removes the first taken elements, and the rest move to the front.
template <typename K, typename V>
bool vec_adt<K, V>::del_first_k(std::uint64_t k) {
    exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.size, k, taken)) return false;
    orin::adt::xvector_erase_range(elements, 0, taken);
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::del_last_k(std::uint64_t k) {
    exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.size, k, taken)) return false;
    // The last taken elements go by lowering the size, so nothing moves.
    elements.resize(elements.size - taken);
    return true;
}

// pos may be size + 1, which appends: with 3 elements, pos 1 inserts at the front, pos 4 at the
// end, and pos 5 is refused.
template <typename K, typename V>
bool vec_adt<K, V>::ins_nth(std::uint64_t pos, const K& v) {
    if (pos == 0 || !is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (pos > elements.size + 1) return false;
    orin::adt::xvector_insert_at(elements, pos - 1, v);
    return true;
}

// Every element moves up one index to make room at index 0.
template <typename K, typename V>
bool vec_adt<K, V>::ins_first(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    orin::adt::xvector_insert_at(elements, 0, v);
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::ins_last(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    elements.push_back(v);
    return true;
}

// On an empty vector this answers true with nothing written.
template <typename K, typename V>
bool vec_adt<K, V>::set_all(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    overwrite(0, elements.size, v);
    return true;
}

// Same 1-based rule as get_nth, and the value is checked before the lock.
template <typename K, typename V>
bool vec_adt<K, V>::set_nth(std::uint64_t pos, const K& v) {
    if (pos == 0 || !is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (pos > elements.size) return false;
    elements.data[pos - 1] = v;
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::set_first(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    elements.data[0] = v;
    return true;
}

template <typename K, typename V>
bool vec_adt<K, V>::set_last(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    elements.data[elements.size - 1] = v;
    return true;
}

// Overwrites the range that get_range would copy; a refused range writes nothing.
template <typename K, typename V>
bool vec_adt<K, V>::set_range(std::uint64_t a, std::uint64_t b, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    if (!range_indexes(elements.size, a, b, first, end)) return false;
    overwrite(first, end, v);
    return true;
}

// Overwrites indexes 0 to taken - 1.
template <typename K, typename V>
bool vec_adt<K, V>::set_first_k(std::uint64_t k, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.size, k, taken)) return false;
    overwrite(0, taken, v);
    return true;
}

// Overwrites indexes size - taken to size - 1.
template <typename K, typename V>
bool vec_adt<K, V>::set_last_k(std::uint64_t k, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.size, k, taken)) return false;
    overwrite(elements.size - taken, elements.size, v);
    return true;
}

// One explicit instantiation for each listed element type, each with u08 as V.
#define VYR_VECTOR_INSTANCE(K) template struct vec_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_VECTOR_INSTANCE)
#undef VYR_VECTOR_INSTANCE

}  // namespace orin::db::nosql::nosql_db
