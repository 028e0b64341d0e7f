// Bodies of heap_adt<K,V> and the 14 classes heap_adt<K, u08>.
#include "containers/heap_adt.h"

#include <utility>

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/sequence_rules.h"
#include "storage/binary_heap.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::exclusive_lock_guard;
using orin::platform::shared_lock_guard;

template <typename K, typename V>
void heap_adt<K, V>::free_contents() {
    elements.destroy();
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t heap_adt<K, V>::size() {
    shared_lock_guard guard(this->lock);
    return elements.size;
}

template <typename K, typename V>
bool heap_adt<K, V>::save(std::string& out) {
    shared_lock_guard guard(this->lock);
    this->write_header(out);
    put_u64(out, elements.size);
    for (const K& e : elements) put_element(out, e);
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::load(orin::byte_reader& in) {
    exclusive_lock_guard guard(this->lock);
    return get_sequence_body<K>(in, [this](const K& e) {
        if (!is_storable_key(e)) return false;
        orin::adt::heap_push(elements, e);
        return true;
    });
}

template <typename K, typename V>
bool heap_adt<K, V>::get_all(xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    for (const K& e : elements) out.push_back(e);
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::get_min(K& out) {
    shared_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    out = elements.data[0];
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::del_all() {
    exclusive_lock_guard guard(this->lock);
    elements.resize(0);
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::del_min() {
    exclusive_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    orin::adt::heap_pop(elements);
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::ins_plain(const K& key, const V& /*value*/) {
    if (!plain_insert_allowed || !is_storable_key(key)) return false;
    exclusive_lock_guard guard(this->lock);
    orin::adt::heap_push(elements, key);
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::set_min(const K& v) {
    if (!is_storable_key(v)) return false;
    K copy(v);  // made first: the push after the pop then cannot fail
    exclusive_lock_guard guard(this->lock);
    if (elements.size == 0) return false;
    orin::adt::heap_pop(elements);
    orin::adt::heap_push(elements, std::move(copy));
    return true;
}

#define VYR_HEAP_INSTANCE(K) template struct heap_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_HEAP_INSTANCE)
#undef VYR_HEAP_INSTANCE

}  // namespace orin::db::nosql::nosql_db
