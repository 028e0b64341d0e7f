// The container kinds and their kind names (the text a create command
// names and a container header records): the 13 kinds a create command or
// a database file names, then the two refused hash kinds, which exist only
// as the header-only containers built for a hashtable or hashmap over a
// non-integer key.
#pragma once

#include <cstdint>
#include <string_view>

namespace orin::db::nosql::nosql_db {

enum class container_kind : std::uint8_t {
    vector,
    list,
    deque,
    queue,
    stack,
    heap,
    set,
    multiset,
    map,
    multimap,
    hashtable,
    hashmap,
    trie,
    hashtable_not_allowed,
    hashmap_not_allowed,
};

// The kinds a create command or a database file names: the first 13.
inline constexpr int container_kind_count = 13;

// The kind name of a kind ("vector", ..., "trie", "hashtable_not_allowed",
// "hashmap_not_allowed"); static text.
constexpr std::string_view kind_name_of(container_kind kind) {
    switch (kind) {
        case container_kind::vector: return "vector";
        case container_kind::list: return "list";
        case container_kind::deque: return "deque";
        case container_kind::queue: return "queue";
        case container_kind::stack: return "stack";
        case container_kind::heap: return "heap";
        case container_kind::set: return "set";
        case container_kind::multiset: return "multiset";
        case container_kind::map: return "map";
        case container_kind::multimap: return "multimap";
        case container_kind::hashtable: return "hashtable";
        case container_kind::hashmap: return "hashmap";
        case container_kind::trie: return "trie";
        case container_kind::hashtable_not_allowed: return "hashtable_not_allowed";
        case container_kind::hashmap_not_allowed: return "hashmap_not_allowed";
    }
    return {};
}

// True for the kinds whose containers derive from adt<K, V> (the 13); false
// for the refused hash kinds, which derive from ab_adt alone.
constexpr bool has_typed_interface(container_kind kind) {
    return kind != container_kind::hashtable_not_allowed && kind != container_kind::hashmap_not_allowed;
}

}  // namespace orin::db::nosql::nosql_db
