// The del executor for containers keyed by i16 (every value type).
#include "engine/del/exec_del_impl.h"

namespace orin::db::nosql::nosql_db {

template bool exec_del<std::int16_t>(ab_adt&, const command_token&, const command_token&,
                           const command_token&);

}  // namespace orin::db::nosql::nosql_db
