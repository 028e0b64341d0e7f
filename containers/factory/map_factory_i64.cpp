// The map classes over key type i64 and every value type, and the
// map factory member over i64.
#include "containers/factory/map_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_MAP_INSTANCE(K, V) template struct map_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_MAP_INSTANCE, std::int64_t)
#undef VYR_MAP_INSTANCE

template ab_adt* make_map<std::int64_t>(orin::element_type);

}  // namespace orin::db::nosql::nosql_db
