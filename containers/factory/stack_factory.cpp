// The stack factory member for every key type: the class over (K, u08)
// whatever value type was named (the kind has no mapped values).
#include <new>

#include "containers/stack_adt.h"
#include "containers/factory/factory_members.h"

namespace orin::db::nosql::nosql_db {

template <typename K>
ab_adt* make_stack(orin::element_type) {
    return new (std::nothrow) stack_adt<K, std::uint8_t>();
}

#define VYR_MEMBER_INSTANCE(K) template ab_adt* make_stack<K>(orin::element_type);
VYR_FOR_EACH_ELEMENT_TYPE(VYR_MEMBER_INSTANCE)
#undef VYR_MEMBER_INSTANCE

}  // namespace orin::db::nosql::nosql_db
