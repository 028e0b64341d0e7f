// The set executor for containers keyed by string, one instance per value type.
#include "engine/set/exec_set_impl.h"

namespace orin::db::nosql::nosql_db {

#define VYR_EXEC_SET_INSTANCE(K, V)                                                   \
    template bool exec_set<K, V>(adt<K, V>&, const command_token&, const command_token&, \
                                 const command_token&, const command_token&);
VYR_FOR_EACH_VALUE_TYPE(VYR_EXEC_SET_INSTANCE, orin::xstr)
#undef VYR_EXEC_SET_INSTANCE

}  // namespace orin::db::nosql::nosql_db
