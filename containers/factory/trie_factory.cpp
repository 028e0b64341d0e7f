// The trie factory member for every key type: always the class over
// (string, u08), which records string and u08. Built for another key type
// it serves no word; for another value type it refuses the plain insert.
#include <new>
#include <type_traits>

#include "containers/factory/factory_members.h"
#include "containers/trie_adt.h"

namespace orin::db::nosql::nosql_db {

template <typename K>
ab_adt* make_trie(orin::element_type value) {
    auto* container = new (std::nothrow) trie_adt<orin::xstr, std::uint8_t>();
    if (container != nullptr) {
        container->string_keyed = std::is_same_v<K, orin::xstr>;
        container->plain_insert_allowed = value == orin::element_type::u08;
    }
    return container;
}

#define VYR_MEMBER_INSTANCE(K) template ab_adt* make_trie<K>(orin::element_type);
VYR_FOR_EACH_ELEMENT_TYPE(VYR_MEMBER_INSTANCE)
#undef VYR_MEMBER_INSTANCE

}  // namespace orin::db::nosql::nosql_db
