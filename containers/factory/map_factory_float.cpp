// The map classes over key type float and every value type, and the
// map factory member over float.
#include "containers/factory/map_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_MAP_INSTANCE(K, V) template struct map_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_MAP_INSTANCE, float)
#undef VYR_MAP_INSTANCE

template ab_adt* make_map<float>(orin::element_type);

}  // namespace orin::db::nosql::nosql_db
