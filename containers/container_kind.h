// The 13 container kinds and their kind names (the text a create command
// names and a container header records). Two further names exist only as
// headers of the refused hash containers over non-integer keys.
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
};

inline constexpr int container_kind_count = 13;

// The kind name of a kind ("vector", ..., "trie"); static text.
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
    }
    return {};
}

// Kind names of the header-only hash containers over non-integer keys.
inline constexpr std::string_view hashtable_refused_kind_name = "hashtable_not_allowed";
inline constexpr std::string_view hashmap_refused_kind_name = "hashmap_not_allowed";

}  // namespace orin::db::nosql::nosql_db
