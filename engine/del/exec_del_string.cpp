// The del executor for containers keyed by string (every value type).
#include "engine/del/exec_del_impl.h"

namespace orin::db::nosql::nosql_db {

template bool exec_del<orin::xstr>(ab_adt&, const command_token&, const command_token&,
                           const command_token&);

}  // namespace orin::db::nosql::nosql_db
