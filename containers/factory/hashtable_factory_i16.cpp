// The hashtable class over key type i16 and the hashtable factory member
// over i16.
#include "containers/factory/hashtable_member.h"

namespace orin::db::nosql::nosql_db {

template struct ht_adt<std::int16_t, std::uint8_t>;
template ab_adt* make_hashtable<std::int16_t>(orin::element_type, std::string_view);

}  // namespace orin::db::nosql::nosql_db
