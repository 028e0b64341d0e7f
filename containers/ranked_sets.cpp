// The set and multiset classes over (K, u08) for the 14 element types, with
// the ranked_set_base of each key rule under them.
#include "containers/multiset_adt.h"
#include "containers/ranked_set_base_impl.h"
#include "containers/set_adt.h"

namespace orin::db::nosql::nosql_db {

#define VYR_RANKED_SET_INSTANCES(K)                                                   \
    template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::unique>; \
    template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::multi>;  \
    template struct set_adt<K, std::uint8_t>;                                         \
    template struct multiset_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_RANKED_SET_INSTANCES)
#undef VYR_RANKED_SET_INSTANCES

}  // namespace orin::db::nosql::nosql_db
