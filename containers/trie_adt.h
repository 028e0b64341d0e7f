// trie_adt<K,V>: the container kind "trie", a set of words. Its header
// records key type string and value type u08 whatever it was created for.
// Its nodes and operations arrive with the trie storage; until then it
// holds nothing: size 0, every interface slot answers false, save and load
// the base answer (false).
// Only trie_adt<xstr, u08> is instantiated. A factory asked for another key
// type or another value type builds that class with the flags below, which
// give the behaviour of the class over those types: a trie over a
// non-string key takes no word and its load answers false after the word
// count; one over another value type refuses the plain insert.
#pragma once

#include <cstdint>

#include "containers/adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct trie_adt : adt<K, V> {
    // false: created for a key type other than string; serves no word.
    bool string_keyed = true;
    // false: created for a value type other than u08; ins_plain answers false.
    bool plain_insert_allowed = true;

    trie_adt() : adt<K, V>(kind_name_of(container_kind::trie), desc_for<orin::xstr>(), desc_for<std::uint8_t>()) {}

protected:
    ~trie_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
