// The refused hashtable classes over the six non-integer key types and
// their factory members.
#include "containers/factory/hashtable_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_HASHTABLE_REFUSED(K)                \
    template struct ht_adt<K, std::uint8_t>;    \
    template ab_adt* make_hashtable<K>(orin::element_type, std::string_view);
VYR_HASHTABLE_REFUSED(float)
VYR_HASHTABLE_REFUSED(double)
VYR_HASHTABLE_REFUSED(orin::xstr)
VYR_HASHTABLE_REFUSED(orin::date)
VYR_HASHTABLE_REFUSED(orin::time)
VYR_HASHTABLE_REFUSED(orin::date_time)
#undef VYR_HASHTABLE_REFUSED

}  // namespace orin::db::nosql::nosql_db
