// The hashtable class over key type u32 and the hashtable factory member
// over u32.
#include "containers/factory/hashtable_member.h"

namespace orin::db::nosql::nosql_db {

template struct ht_adt<std::uint32_t, std::uint8_t>;
template ab_adt* make_hashtable<std::uint32_t>(orin::element_type, std::string_view);

}  // namespace orin::db::nosql::nosql_db
