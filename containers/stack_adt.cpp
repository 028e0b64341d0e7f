// Bodies of stack_adt<K,V> and the 14 classes stack_adt<K, u08>.
#include "containers/stack_adt.h"

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/sequence_rules.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::exclusive_lock_guard;
using orin::platform::shared_lock_guard;

template <typename K, typename V>
void stack_adt<K, V>::free_contents() {
    elements.destroy();
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t stack_adt<K, V>::size() {
    shared_lock_guard guard(this->lock);
    return elements.size;
}

// The body is the u64 element count, then each element bottom first, so loading it back appends
// them in the same order and the saved top is the top again.
template <typename K, typename V>
bool stack_adt<K, V>::save(std::string& out) {
    shared_lock_guard guard(this->lock);
    this->write_header(out);
    put_u64(out, elements.size);
    for (const K& e : elements) put_element(out, e);
    return true;
}

// Decoded elements are appended after any held ones, and the exclusive lock is held for the whole
// body.
template <typename K, typename V>
bool stack_adt<K, V>::load(orin::byte_reader& in) {
    exclusive_lock_guard guard(this->lock);
    return get_sequence_body<K>(in, [this](const K& e) {
        elements.push_back(e);
        return true;
    });
}

// Appends bottom first, after out's existing items.
template <typename K, typename V>
bool stack_adt<K, V>::get_all(xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    for (const K& e : elements) out.push_back(e);
    return true;
}

template <typename K, typename V>
bool stack_adt<K, V>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

// The top is the last array index, size - 1.
template <typename K, typename V>
bool stack_adt<K, V>::get_last(K& out) {
    shared_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    out = elements.data[elements.size - 1];
    return true;
}

template <typename K, typename V>
bool stack_adt<K, V>::del_all() {
    exclusive_lock_guard guard(this->lock);
    elements.resize(0);
    return true;
}

// Only the size is lowered, by one.
template <typename K, typename V>
bool stack_adt<K, V>::del_last() {
    exclusive_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    elements.resize(elements.size - 1);
    return true;
}

// The value is checked before the lock is taken, so a refused value never waits on it.
template <typename K, typename V>
bool stack_adt<K, V>::ins_last(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    elements.push_back(v);
    return true;
}

// overwrite_each is given the element count and a callback that applies its store to every
// element, bottom to top.
template <typename K, typename V>
bool stack_adt<K, V>::set_all(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    overwrite_each(elements.size, v, [&](auto&& store) {
        for (K& e : elements) store(e);
    });
    return true;
}

template <typename K, typename V>
bool stack_adt<K, V>::set_last(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    // On an empty stack the value has passed its check, but nothing is written.
    if (elements.size == 0) return false;
    elements.data[elements.size - 1] = v;
    return true;
}

// One explicit instantiation for each element type that VYR_FOR_EACH_ELEMENT_TYPE lists, each with
// u08 as V.
#define VYR_STACK_INSTANCE(K) template struct stack_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_STACK_INSTANCE)
#undef VYR_STACK_INSTANCE

}  // namespace orin::db::nosql::nosql_db
