// The multimap classes over key type u32 and every value type, and the
// multimap factory member over u32.
#include "containers/factory/multimap_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_MULTIMAP_INSTANCE(K, V) template struct multimap_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_MULTIMAP_INSTANCE, std::uint32_t)
#undef VYR_MULTIMAP_INSTANCE

template ab_adt* make_multimap<std::uint32_t>(orin::element_type);

}  // namespace orin::db::nosql::nosql_db
