// Bodies of queue_adt<K,V> and the 14 classes queue_adt<K, u08>.
#include "containers/queue_adt.h"

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/sequence_rules.h"
#include "storage/element_order.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::exclusive_lock_guard;
using orin::platform::shared_lock_guard;

template <typename K, typename V>
void queue_adt<K, V>::free_contents() {
    elements.clear();
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t queue_adt<K, V>::size() {
    shared_lock_guard guard(this->lock);
    return elements.count;
}

template <typename K, typename V>
bool queue_adt<K, V>::save(std::string& out) {
    shared_lock_guard guard(this->lock);
    this->write_header(out);
    put_u64(out, elements.count);
    for (const auto* n = elements.head; n != nullptr; n = n->next) put_element(out, n->value);
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::load(orin::byte_reader& in) {
    exclusive_lock_guard guard(this->lock);
    return get_sequence_body<K>(in, [this](const K& e) {
        elements.push_back(e);
        return true;
    });
}

template <typename K, typename V>
bool queue_adt<K, V>::get_all(xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    for (const auto* n = elements.head; n != nullptr; n = n->next) out.push_back(n->value);
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::get_idx(const K& key, std::uint64_t& out) {
    shared_lock_guard guard(this->lock);
    std::uint64_t index = 0;
    for (const auto* n = elements.head; n != nullptr; n = n->next, ++index) {
        if (orin::adt::element_equal(n->value, key)) {
            out = index;
            return true;
        }
    }
    return false;
}

template <typename K, typename V>
bool queue_adt<K, V>::get_first(K& out) {
    shared_lock_guard guard(this->lock);
    if (elements.head == nullptr) return false;
    out = elements.head->value;
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::get_last(K& out) {
    shared_lock_guard guard(this->lock);
    if (elements.tail == nullptr) return false;
    out = elements.tail->value;
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::del_all() {
    exclusive_lock_guard guard(this->lock);
    elements.clear();
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::del_first() {
    exclusive_lock_guard guard(this->lock);
    if (elements.head == nullptr) return false;
    elements.pop_front();
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::ins_last(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    elements.push_back(v);
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::set_all(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    overwrite_each(elements.count, v, [&](auto&& store) {
        for (auto* n = elements.head; n != nullptr; n = n->next) store(n->value);
    });
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::set_first(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (elements.head == nullptr) return false;
    elements.head->value = v;
    return true;
}

template <typename K, typename V>
bool queue_adt<K, V>::set_last(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (elements.tail == nullptr) return false;
    elements.tail->value = v;
    return true;
}

#define VYR_QUEUE_INSTANCE(K) template struct queue_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_QUEUE_INSTANCE)
#undef VYR_QUEUE_INSTANCE

}  // namespace orin::db::nosql::nosql_db
