// The map classes over key type double and every value type, and the
// map factory member over double.
#include "containers/factory/map_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_MAP_INSTANCE(K, V) template struct map_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_MAP_INSTANCE, double)
#undef VYR_MAP_INSTANCE

template ab_adt* make_map<double>(orin::element_type);

}  // namespace orin::db::nosql::nosql_db
