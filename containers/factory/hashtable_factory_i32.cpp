// The hashtable class over key type i32 and the hashtable factory member
// over i32.
#include "containers/factory/hashtable_member.h"

namespace orin::db::nosql::nosql_db {

template struct ht_adt<std::int32_t, std::uint8_t>;
template ab_adt* make_hashtable<std::int32_t>(orin::element_type, std::string_view);

}  // namespace orin::db::nosql::nosql_db
