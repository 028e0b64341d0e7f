#include "binengine/create/create_table.h"

#include <array>

#include "binengine/code_tables.h"
#include "containers/adt_factory.h"

namespace orin::db::nosql {
namespace {

using nosql_db::adt_request;
using nosql_db::adt_factory_build;

using build_function = ab_adt* (*)(element_type key, element_type value, std::uint64_t maxcount);

template <container_kind Kind>
ab_adt* build_single(element_type key, element_type, std::uint64_t maxcount) {
    return adt_factory_build(adt_request{Kind, key, element_type::u08, maxcount});
}

template <container_kind Kind>
ab_adt* build_pair(element_type key, element_type value, std::uint64_t maxcount) {
    return adt_factory_build(adt_request{Kind, key, value, maxcount});
}

// A set or multiset answering by the strict selection rule.
template <container_kind Kind>
ab_adt* build_strict(element_type key, element_type, std::uint64_t) {
    adt_request request{Kind, key, element_type::u08, 0};
    request.strict_selections = true;
    return adt_factory_build(request);
}

ab_adt* build_trie(element_type, element_type, std::uint64_t) {
    return adt_factory_build(adt_request{container_kind::trie, element_type::string, element_type::u08, 0});
}

struct create_row {
    build_function build;
    bool pairs;  // indexed by key and value code
};

// By contype.
constexpr std::array<create_row, contype_count> create_table = {{
    {build_trie, false},
    {build_single<container_kind::vector>, false},
    {build_single<container_kind::stack>, false},
    {build_single<container_kind::queue>, false},
    {build_single<container_kind::deque>, false},
    {build_single<container_kind::heap>, false},
    {build_strict<container_kind::set>, false},
    {build_pair<container_kind::map>, true},
    {build_single<container_kind::list>, false},
    {build_strict<container_kind::multiset>, false},
    {build_pair<container_kind::multimap>, true},
    {build_single<container_kind::hashtable>, false},
    {build_pair<container_kind::hashmap>, true},
}};

}  // namespace

bool is_pair_kind(std::uint8_t contype) { return create_table[contype].pairs; }

bool create_container(bin_database& db, result_set& out, std::uint8_t contype, std::uint8_t key_code,
                      std::uint8_t value_code, std::uint64_t maxcount) {
    if (contype >= contype_count || key_code >= type_code_count) return false;
    const create_row& row = create_table[contype];
    if (row.pairs && value_code >= type_code_count) return false;
    if (!db.has_free_vkey()) return false;
    const element_type key = element_type_of(static_cast<type_code>(key_code));
    const element_type value = row.pairs ? element_type_of(static_cast<type_code>(value_code)) : element_type::u08;
    owned_container container(row.build(key, value, maxcount));
    if (container == nullptr) return false;
    return db.store_new(container, out);
}

}  // namespace orin::db::nosql
