// The hashmap classes over key type time and every value type, and the
// hashmap factory member over time.
#include "containers/factory/hashmap_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_HASHMAP_INSTANCE(K, V) template struct hm_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_HASHMAP_INSTANCE, orin::time)
#undef VYR_HASHMAP_INSTANCE

template ab_adt* make_hashmap<orin::time>(orin::element_type, std::string_view);

}  // namespace orin::db::nosql::nosql_db
