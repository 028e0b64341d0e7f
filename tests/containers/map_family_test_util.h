// Helpers of the map and multimap suites: new containers of each kind,
// reading a container's pairs back through the interface, a body's pair of
// i32 elements, and the typed-test rows that run one test over both kinds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "container_test_util.h"
#include "containers/map_adt.h"
#include "containers/multimap_adt.h"

namespace vyr_test {

// One row of a family test: the kind's class over (K, V).
template <template <class, class> class Kind, class K, class V>
struct map_case {
    using key = K;
    using value = V;
    using container = Kind<K, V>;
    template <class K2, class V2>
    using over = Kind<K2, V2>;  // the same kind over other types
    static constexpr bool unique = container::unique_keys;
};

// The rows of both kinds over the same pairs.
template <class... Pairs>
struct both_map_kinds;
template <class... K, class... V>
struct both_map_kinds<std::pair<K, V>...> {
    using type = ::testing::Types<map_case<nosql::map_adt, K, V>..., map_case<nosql::multimap_adt, K, V>...>;
};

template <typename K, typename V>
adt_ptr<nosql::map_adt<K, V>> new_map() {
    return make<nosql::map_adt<K, V>>();
}

template <typename K, typename V>
adt_ptr<nosql::multimap_adt<K, V>> new_multimap() {
    return make<nosql::multimap_adt<K, V>>();
}

// The content as (key, value) pairs in stored order, read through the
// slots: get_all for the keys, get_value once per distinct key (a map's
// run is one pair long).
template <typename K, typename V>
std::vector<std::pair<K, V>> content(nosql::adt<K, V>& m) {
    orin::xvector<K> keys;
    EXPECT_TRUE(m.get_all(keys));
    std::vector<std::pair<K, V>> out;
    for (std::uint64_t i = 0; i < keys.size;) {
        orin::xvector<V> values;
        EXPECT_TRUE(m.get_value(keys[i], values));
        for (const V& v : values) out.emplace_back(keys[i++], v);
    }
    EXPECT_EQ(out.size(), keys.size);
    return out;
}

inline std::string i32_pair(std::int32_t k, std::int32_t v) {
    std::string out;
    nosql::put_element(out, k);
    nosql::put_element(out, v);
    return out;
}


}  // namespace vyr_test
