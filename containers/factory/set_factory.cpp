// The set factory member for every key type: the class over (K, u08);
// named with another value type it refuses the plain insert, as the class
// over that value type does.
#include <new>

#include "containers/set_adt.h"
#include "containers/factory/factory_members.h"

namespace orin::db::nosql::nosql_db {

template <typename K>
ab_adt* make_set(orin::element_type value) {
    auto* container = new (std::nothrow) set_adt<K, std::uint8_t>();
    if (container != nullptr) container->plain_insert_allowed = value == orin::element_type::u08;
    return container;
}

#define VYR_MEMBER_INSTANCE(K) template ab_adt* make_set<K>(orin::element_type);
VYR_FOR_EACH_ELEMENT_TYPE(VYR_MEMBER_INSTANCE)
#undef VYR_MEMBER_INSTANCE

}  // namespace orin::db::nosql::nosql_db
