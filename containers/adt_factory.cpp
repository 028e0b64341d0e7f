#include "containers/adt_factory.h"

#include "containers/factory/factory_members.h"
#include "core/element_type_visit.h"
#include "core/int_parse.h"
#include "core/type_desc.h"

namespace orin::db::nosql::nosql_db {

namespace {

ab_adt* build(container_kind kind, orin::element_type key, orin::element_type value, std::string_view slots) {
    return with_element_type(key, [&](auto tag) -> ab_adt* {
        using K = typename decltype(tag)::type;
        switch (kind) {
            case container_kind::vector: return make_vector<K>(value);
            case container_kind::list: return make_list<K>(value);
            case container_kind::deque: return make_deque<K>(value);
            case container_kind::queue: return make_queue<K>(value);
            case container_kind::stack: return make_stack<K>(value);
            case container_kind::heap: return make_heap<K>(value);
            case container_kind::set: return make_set<K>(value);
            case container_kind::multiset: return make_multiset<K>(value);
            case container_kind::map: return make_map<K>(value);
            case container_kind::multimap: return make_multimap<K>(value);
            case container_kind::hashtable: return make_hashtable<K>(value, slots);
            case container_kind::hashmap: return make_hashmap<K>(value, slots);
            case container_kind::trie: return make_trie<K>(value);
        }
        return nullptr;
    });
}

}  // namespace

ab_adt* adt_factory_select(container_kind kind, std::string_view key_type, std::string_view value_type,
                           std::string_view slot_count_text) {
    orin::element_type key{};
    orin::element_type value{};
    if (!orin::match_type_name(key_type.data(), key_type.size(), key)) return nullptr;
    if (!orin::match_type_name(value_type.data(), value_type.size(), value)) return nullptr;
    return build(kind, key, value, slot_count_text);
}

std::uint64_t parse_slot_count(std::string_view text) {
    std::uint64_t stop = 0;
    const std::uint64_t value = orin::str_to_u64(text.data(), text.size(), &stop);
    return stop == text.size() ? value : 0;
}

}  // namespace orin::db::nosql::nosql_db
