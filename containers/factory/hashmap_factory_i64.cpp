// The hashmap classes over key type i64 and every value type, and the
// hashmap factory member over i64.
#include "containers/factory/hashmap_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_HASHMAP_INSTANCE(K, V) template struct hm_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_HASHMAP_INSTANCE, std::int64_t)
#undef VYR_HASHMAP_INSTANCE

template ab_adt* make_hashmap<std::int64_t>(orin::element_type, std::string_view);

}  // namespace orin::db::nosql::nosql_db
