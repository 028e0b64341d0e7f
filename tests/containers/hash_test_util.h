// Helpers of the hashmap and hashtable suites: building either kind through
// its factory, as create does, over a key type and a slot count.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "container_test_util.h"
#include "containers/adt_factory.h"
#include "containers/hm_adt.h"
#include "containers/ht_adt.h"

namespace vyr_test {

template <typename T>
std::string_view type_name() {
    return orin::type_desc_name(orin::desc_for<T>());
}

// The container create builds from these words; a test failure when none
// or another class is built.
template <typename C>
adt_ptr<C> make_hash(nosql::container_kind kind, std::string_view key, std::string_view value,
                     std::string_view slots) {
    nosql::ab_adt* built = nosql::adt_factory_select(kind, key, value, slots);
    EXPECT_NE(built, nullptr);
    auto* typed = dynamic_cast<C*>(built);
    EXPECT_NE(typed, nullptr);
    return adt_ptr<C>(typed);
}

template <typename K, typename V>
adt_ptr<nosql::hm_adt<K, V>> make_hashmap(std::string_view slots) {
    return make_hash<nosql::hm_adt<K, V>>(nosql::container_kind::hashmap, type_name<K>(), type_name<V>(), slots);
}

template <typename K>
adt_ptr<nosql::ht_adt<K, std::uint8_t>> make_hashtable(std::string_view slots) {
    return make_hash<nosql::ht_adt<K, std::uint8_t>>(nosql::container_kind::hashtable, type_name<K>(), "u08",
                                                      slots);
}

}  // namespace vyr_test
