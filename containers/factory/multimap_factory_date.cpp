// The multimap classes over key type date and every value type, and the
// multimap factory member over date.
#include "containers/factory/multimap_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_MULTIMAP_INSTANCE(K, V) template struct multimap_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_MULTIMAP_INSTANCE, orin::date)
#undef VYR_MULTIMAP_INSTANCE

template ab_adt* make_multimap<orin::date>(orin::element_type);

}  // namespace orin::db::nosql::nosql_db
