#include "engine/type_dispatch.h"

namespace orin::db::nosql::nosql_db {

bool get_by_key_type(ab_adt&, const command_token&, const command_token&, const command_token&,
                     result_set&) {
    return false;
}

bool set_by_key_type(ab_adt&, const command_token&, const command_token&, const command_token&,
                     const command_token&, result_set&) {
    return false;
}

bool ins_by_types(ab_adt&, const command_token&, const command_token&, const command_token&) {
    return false;
}

bool del_by_key_type(ab_adt&, const command_token&, const command_token&, const command_token&) {
    return false;
}

}  // namespace orin::db::nosql::nosql_db
