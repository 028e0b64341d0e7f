// One factory member per kind, as a template over the key type K. Each
// takes the value type the name test selected (and, for the hash kinds, the
// slot count text) and answers a new container, or nullptr with nothing
// left allocated (see adt_factory_select). The members are only declared
// here: each is defined and explicitly instantiated in its kind's factory
// translation unit(s), so the selector compiles none of the classes.
#pragma once

#include <string_view>

#include "containers/ab_adt.h"
#include "core/type_desc.h"

namespace orin::db::nosql::nosql_db {

template <typename K> ab_adt* make_vector(orin::element_type value);
template <typename K> ab_adt* make_list(orin::element_type value);
template <typename K> ab_adt* make_deque(orin::element_type value);
template <typename K> ab_adt* make_queue(orin::element_type value);
template <typename K> ab_adt* make_stack(orin::element_type value);
template <typename K> ab_adt* make_heap(orin::element_type value);
template <typename K> ab_adt* make_set(orin::element_type value);
template <typename K> ab_adt* make_multiset(orin::element_type value);
template <typename K> ab_adt* make_trie(orin::element_type value);
template <typename K> ab_adt* make_map(orin::element_type value);
template <typename K> ab_adt* make_multimap(orin::element_type value);
template <typename K> ab_adt* make_hashtable(orin::element_type value, std::string_view slot_count_text);
template <typename K> ab_adt* make_hashmap(orin::element_type value, std::string_view slot_count_text);

}  // namespace orin::db::nosql::nosql_db
