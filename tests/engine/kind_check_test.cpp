/*
 * Runs kind_takes_typed_verbs over a table of kind names, each paired with whether it must be
 * accepted: every served kind, the two refused hash names, empty and near-miss texts, and made-up
 * words that share a real kind's first letter, length and last letter.
 */
#include "engine/kind_check.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orin::db::nosql::nosql_db {
namespace {

TEST(KindCheck, EveryRealKindPassesAndTheRefusedHashStubsDoNot) {
    struct kind_case {
        std::string_view kind;
        bool served;
    };
    const kind_case cases[] = {
        {"vector", true},   {"list", true},     {"deque", true},
        {"queue", true},    {"stack", true},    {"heap", true},
        {"set", true},      {"multiset", true}, {"map", true},
        {"multimap", true}, {"hashtable", true}, {"hashmap", true},
        {"trie", true},     {"hashtable_not_allowed", false}, {"hashmap_not_allowed", false},
        {"", false},        {"x", false},       {"Map", false},
        {"mux", true},  // the check looks at the first letter, the length and the last letter only
        {"mxxd", false}, {"mxxt", true},
    };
    for (const kind_case& c : cases) {
        SCOPED_TRACE(std::string(c.kind));
        // The trace copies the kind into a string so a failing row names its kind.
        EXPECT_EQ(kind_takes_typed_verbs(c.kind.data(), c.kind.size()), c.served);
    }
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
