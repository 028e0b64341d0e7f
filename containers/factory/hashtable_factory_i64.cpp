// The hashtable class over key type i64 and the hashtable factory member
// over i64.
#include "containers/factory/hashtable_member.h"

namespace orin::db::nosql::nosql_db {

template struct ht_adt<std::int64_t, std::uint8_t>;
template ab_adt* make_hashtable<std::int64_t>(orin::element_type, std::string_view);

}  // namespace orin::db::nosql::nosql_db
