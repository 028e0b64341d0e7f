// The hashmap classes over key type u08 and every value type, and the
// hashmap factory member over u08.
#include "containers/factory/hashmap_member.h"

namespace orin::db::nosql::nosql_db {

#define VYR_HASHMAP_INSTANCE(K, V) template struct hm_adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_HASHMAP_INSTANCE, std::uint8_t)
#undef VYR_HASHMAP_INSTANCE

template ab_adt* make_hashmap<std::uint8_t>(orin::element_type, std::string_view);

}  // namespace orin::db::nosql::nosql_db
