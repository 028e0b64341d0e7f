// The map classes over key type i08 and every value type, and the
// map factory member over i08.
#include "containers/factory/map_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_MAP_INSTANCE(K, V) template struct map_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_MAP_INSTANCE, std::int8_t)
#undef VYR_MAP_INSTANCE

template ab_adt* make_map<std::int8_t>(orin::element_type);

}  // namespace orin::db::nosql::nosql_db
