// The del executor for containers keyed by u08 (every value type).
#include "engine/del/exec_del_impl.h"

namespace orin::db::nosql::nosql_db {

template bool exec_del<std::uint8_t>(ab_adt&, const command_token&, const command_token&,
                           const command_token&);

}  // namespace orin::db::nosql::nosql_db
