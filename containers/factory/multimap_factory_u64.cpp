// The multimap classes over key type u64 and every value type, and the
// multimap factory member over u64.
#include "containers/factory/multimap_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_MULTIMAP_INSTANCE(K, V) template struct multimap_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_MULTIMAP_INSTANCE, std::uint64_t)
#undef VYR_MULTIMAP_INSTANCE

template ab_adt* make_multimap<std::uint64_t>(orin::element_type);

}  // namespace orin::db::nosql::nosql_db
