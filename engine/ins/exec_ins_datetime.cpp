// The ins executor for containers keyed by datetime, one instance per value type.
#include "engine/ins/exec_ins_impl.h"

namespace orin::db::nosql::nosql_db {

#define VYR_EXEC_INS_INSTANCE(K, V)                                                   \
    template bool exec_ins<K, V>(adt<K, V>&, const command_token&, const command_token&, \
                                 const command_token&);
VYR_FOR_EACH_VALUE_TYPE(VYR_EXEC_INS_INSTANCE, orin::date_time)
#undef VYR_EXEC_INS_INSTANCE

}  // namespace orin::db::nosql::nosql_db
