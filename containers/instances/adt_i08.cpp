// The interface template over key type i08 and every value type: its
// default slot bodies and tables of virtual operations live here once.
#include "containers/adt.h"

namespace orin::db::nosql::nosql_db {

#define VYR_ADT_INSTANCE(K, V) template struct adt<K, V>;
VYR_FOR_EACH_VALUE_TYPE(VYR_ADT_INSTANCE, std::int8_t)
#undef VYR_ADT_INSTANCE

}  // namespace orin::db::nosql::nosql_db
