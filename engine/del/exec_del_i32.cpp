// The del executor for containers keyed by i32 (every value type).
#include "engine/del/exec_del_impl.h"

namespace orin::db::nosql::nosql_db {

template bool exec_del<std::int32_t>(ab_adt&, const command_token&, const command_token&,
                           const command_token&);

}  // namespace orin::db::nosql::nosql_db
