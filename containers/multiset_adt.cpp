// The 14 multiset classes over (K, u08) and the equal-key ranked_set_base
// under them.
#include "containers/multiset_adt.h"

#include "containers/ranked_set_base_impl.h"

namespace orin::db::nosql::nosql_db {

#define VYR_MULTISET_INSTANCE(K)                                                     \
    template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::multi>; \
    template struct multiset_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_MULTISET_INSTANCE)
#undef VYR_MULTISET_INSTANCE

}  // namespace orin::db::nosql::nosql_db
