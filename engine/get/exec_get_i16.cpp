// The get executor for containers keyed by i16, one instance per value type.
#include "engine/get/exec_get_impl.h"

namespace orin::db::nosql::nosql_db {

#define VYR_EXEC_GET_INSTANCE(K, V)                                                   \
    template bool exec_get<K, V>(adt<K, V>&, const command_token&, const command_token&, \
                                 const command_token&, result_set&);
VYR_FOR_EACH_VALUE_TYPE(VYR_EXEC_GET_INSTANCE, std::int16_t)
#undef VYR_EXEC_GET_INSTANCE

}  // namespace orin::db::nosql::nosql_db
