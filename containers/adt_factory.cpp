/*
 * Builds one new, empty container from an adt_request. adt_factory_select turns two type names and
 * slot-count text into a request. adt_factory_build dispatches on the key's element type to
 * build_over<K>, which switches on the kind. Every object comes from nothrow new, so a failed
 * allocation reaches the caller as nullptr, and the helpers set flags only on an object that
 * exists. The sequence, heap, set, multiset and trie kinds are built over a u08 value whatever
 * value type was asked. The flags record whether the requested value was u08.
 */
#include "containers/adt_factory.h"

#include <cstdint>
#include <new>

#include "containers/deque_adt.h"
#include "containers/factory/factory_members.h"
#include "containers/heap_adt.h"
#include "containers/list_adt.h"
#include "containers/multiset_adt.h"
#include "containers/queue_adt.h"
#include "containers/refused_hash_adt.h"
#include "containers/set_adt.h"
#include "containers/stack_adt.h"
#include "containers/trie_adt.h"
#include "containers/vec_adt.h"
#include "core/element_type_visit.h"
#include "core/int_parse.h"

namespace orin::db::nosql::nosql_db {

namespace {

using orin::element_type;
using u08 = std::uint8_t;

// The kinds whose plain insert takes u08 values alone: requested with
// another value type, the plain insert is refused, as the class over that
// value type would refuse it.
template <typename C>
ab_adt* with_plain_insert(C* container, element_type value) {
    // Only a requested u08 value leaves the plain insert allowed; for example, a heap asked over
    // (i32, string) is built over (i32, u08) with the plain insert refused.
    if (container != nullptr) container->plain_insert_allowed = value == element_type::u08;
    return container;
}

// Every trie is the class over (string, u08); one requested over another
// key type serves no word.
ab_adt* make_trie(const adt_request& request) {
    // The key type is fixed to xstr here. string_keyed remembers whether the caller actually asked
    // for string keys.
    auto* container = new (std::nothrow) trie_adt<orin::xstr, u08>();
    if (container != nullptr) container->string_keyed = request.key == element_type::string;
    return with_plain_insert(container, request.value);
}

// Copies the request's strict_selections onto a set or multiset, then applies the same
// plain-insert rule as the heap.
template <typename C>
ab_adt* with_selections(C* container, const adt_request& request) {
    if (container != nullptr) container->strict_selections = request.strict_selections;
    return with_plain_insert(container, request.value);
}

// The refused container records the requested key. A hashtable records u08 as its value and a
// hashmap records the requested value, matching what the accepted hash kinds record.
ab_adt* make_refused_hash(const adt_request& request) {
    if (request.kind == container_kind::hashtable) {
        return new (std::nothrow)
            refused_hash_adt(container_kind::hashtable_not_allowed, request.key, element_type::u08);
    }
    return new (std::nothrow) refused_hash_adt(container_kind::hashmap_not_allowed, request.key, request.value);
}

// Instantiated once per element type by adt_factory_build. K is the request's key type, already
// resolved to a C++ type.
template <typename K>
ab_adt* build_over(const adt_request& request) {
    switch (request.kind) {
        case container_kind::vector: return new (std::nothrow) vec_adt<K, u08>();
        case container_kind::list: return new (std::nothrow) list_adt<K, u08>();
        case container_kind::deque: return new (std::nothrow) deque_adt<K, u08>();
        case container_kind::queue: return new (std::nothrow) queue_adt<K, u08>();
        case container_kind::stack: return new (std::nothrow) stack_adt<K, u08>();
        case container_kind::heap: return with_plain_insert(new (std::nothrow) heap_adt<K, u08>(), request.value);
        case container_kind::set: return with_selections(new (std::nothrow) set_adt<K, u08>(), request);
        case container_kind::multiset: return with_selections(new (std::nothrow) multiset_adt<K, u08>(), request);
        case container_kind::trie: return make_trie(request);
        case container_kind::map: return make_map<K>(request);
        case container_kind::multimap: return make_multimap<K>(request);
        case container_kind::hashtable:
        case container_kind::hashmap:
            // Only integer keys get a real hash table. Over any other K this branch is discarded
            // at compile time and a refused container stands in for the table.
            if constexpr (is_integer_key<K>) {
                return request.kind == container_kind::hashtable ? make_hashtable<K>(request)
                                                                 : make_hashmap<K>(request);
            } else {
                return make_refused_hash(request);
            }
        // These kinds exist only as what make_refused_hash builds, so asking for one directly
        // builds nothing.
        case container_kind::hashtable_not_allowed:
        case container_kind::hashmap_not_allowed: return nullptr;
    }
    // Reached only by a kind value outside the enumerators.
    return nullptr;
}

}  // namespace

ab_adt* adt_factory_build(const adt_request& request) {
    // with_element_type calls the lambda with a tag whose ::type is the C++ type for request.key.
    return orin::with_element_type(request.key,
                                   [&](auto tag) { return build_over<typename decltype(tag)::type>(request); });
}

ab_adt* adt_factory_select(container_kind kind, std::string_view key_type, std::string_view value_type,
                           std::string_view slot_count_text, slot_memory_account* slot_memory) {
    adt_request request;
    request.kind = kind;
    request.slot_memory = slot_memory;
    // A key or value name that matches no type ends the call before anything is allocated.
    if (!orin::match_type_name(key_type.data(), key_type.size(), request.key)) return nullptr;
    if (!orin::match_type_name(value_type.data(), value_type.size(), request.value)) return nullptr;
    // Slot-count text that does not parse yields 0 rather than a refusal. How a 0 count is treated
    // is left to the hash builders.
    request.slot_count = parse_slot_count(slot_count_text);
    return adt_factory_build(request);
}

std::uint64_t parse_slot_count(std::string_view text) {
    std::uint64_t stop = 0;
    const std::uint64_t value = orin::str_to_u64(text.data(), text.size(), &stop);
    // The whole text must be digits after the prefix; for example, "12x" stops at 2, which is not
    // 3, so the answer is 0.
    return stop == text.size() ? value : 0;
}

}  // namespace orin::db::nosql::nosql_db
