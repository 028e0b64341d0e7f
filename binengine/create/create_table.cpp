#include "binengine/create/create_table.h"

#include <array>

#include "binengine/code_tables.h"
#include "containers/adt_factory.h"

namespace orin::db::nosql {
namespace {

using nosql_db::adt_request;
using nosql_db::adt_factory_build;

// Builds from a request holding the key and value types (u08 for the kinds
// without values), the slot count and the database's slot account.
using build_function = ab_adt* (*)(adt_request request);

// The class of Kind over the requested types. Sets and multisets select
// strictly.
template <container_kind Kind>
ab_adt* build(adt_request request) {
    request.kind = Kind;
    request.strict_selections = Kind == container_kind::set || Kind == container_kind::multiset;
    return adt_factory_build(request);
}

ab_adt* build_trie(adt_request request) {
    request.kind = container_kind::trie;
    request.key = element_type::string;
    return adt_factory_build(request);
}

struct create_row {
    build_function build;
    bool pairs;  // indexed by key and value code
};

// By contype.
constexpr std::array<create_row, contype_count> create_table = {{
    {build_trie, false},
    {build<container_kind::vector>, false},
    {build<container_kind::stack>, false},
    {build<container_kind::queue>, false},
    {build<container_kind::deque>, false},
    {build<container_kind::heap>, false},
    {build<container_kind::set>, false},
    {build<container_kind::map>, true},
    {build<container_kind::list>, false},
    {build<container_kind::multiset>, false},
    {build<container_kind::multimap>, true},
    {build<container_kind::hashtable>, false},
    {build<container_kind::hashmap>, true},
}};

}  // namespace

bool create_container(bin_database& db, result_set& out, std::uint8_t contype, std::uint8_t key_code,
                      std::uint8_t value_code, std::uint64_t maxcount) {
    if (contype >= contype_count || key_code >= type_code_count) return false;
    const create_row& row = create_table[contype];
    if (row.pairs && value_code >= type_code_count) return false;
    if (!db.has_free_vkey()) return false;
    adt_request request;
    request.key = element_type_of(static_cast<type_code>(key_code));
    request.value = row.pairs ? element_type_of(static_cast<type_code>(value_code)) : element_type::u08;
    request.slot_count = maxcount;
    request.slot_memory = &db.slot_memory();
    owned_container container(row.build(request));
    if (container == nullptr) return false;
    return db.store_new(container, out);
}

}  // namespace orin::db::nosql
