// refused_hash_adt: what create builds for a hashtable or hashmap over a key
// that is not an integer (float, double, string, date, time, datetime): the
// header alone, kind "hashtable_not_allowed" or "hashmap_not_allowed". It
// keeps its vkey and name like any container, but it derives from ab_adt
// alone: size 0, save and load false (a backup leaves it out), and no typed
// command reaches it (its kind has no typed interface). One plain class
// serves every key and value type; the identity records them.
// Holds nothing but the header; thread safety as ab_adt.
#pragma once

#include "containers/ab_adt.h"

namespace orin::db::nosql::nosql_db {

struct refused_hash_adt final : ab_adt {
    // requires: kind is hashtable_not_allowed or hashmap_not_allowed.
    refused_hash_adt(container_kind kind, orin::element_type key, orin::element_type value)
        : ab_adt(container_identity{kind, key, value}) {}

private:
    ~refused_hash_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
