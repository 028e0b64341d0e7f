// The 14 set classes over (K, u08) and the unique-key ranked_set_base under
// them.
#include "containers/set_adt.h"

#include "containers/ranked_set_base_impl.h"

namespace orin::db::nosql::nosql_db {

#define VYR_SET_INSTANCE(K)                                                           \
    template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::unique>; \
    template struct set_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_SET_INSTANCE)
#undef VYR_SET_INSTANCE

}  // namespace orin::db::nosql::nosql_db
