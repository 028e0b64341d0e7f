// Helpers of the sequence container suites: reading a container's elements
// as std::vector, and a string list's bytes.
#pragma once

#include <string>
#include <vector>

#include "container_test_util.h"
#include "containers/adt.h"

namespace vyr_test {

// The elements that get_all answers, in the kind's order.
template <typename K, typename V>
std::vector<K> all_of(orin::db::nosql::nosql_db::adt<K, V>& c) {
    orin::xvector<K> out;
    EXPECT_TRUE(c.get_all(out));
    return to_vector(out);
}

inline std::vector<std::string> strs(const orin::xvector<orin::xstr>& v) {
    std::vector<std::string> out;
    for (const orin::xstr& s : v) out.push_back(str(s));
    return out;
}

}  // namespace vyr_test
