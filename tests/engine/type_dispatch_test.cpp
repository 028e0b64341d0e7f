// The type dispatch: it reaches a container as the adt<K, V> its identity
// names, and never casts a container that has no typed interface.
#include "engine/type_dispatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/engine/fake_container.h"
#include "tests/engine/recording_adt.h"
#include "tests/engine/token_text.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::fake_container;
using testing::recording_adt;
using testing::token_text;

// "get all" answers the key list as a column of the executor's K, and
// "get value <key>" the mapped values as a column of its V; a dispatch to
// any other pair would type the columns otherwise.
template <typename K, typename V>
void expect_reached_as_its_pair(std::string_view key_text) {
    SCOPED_TRACE(std::string(element_type_name(element_type_for<K>())) + "/" +
                 std::string(element_type_name(element_type_for<V>())));
    recording_adt<K, V> container;
    container.list.push_back(K{});
    container.values.push_back(V{});
    result_set keys;
    ASSERT_TRUE(get_by_key_type(container, token_text("all"), token_text(""), token_text(""), keys));
    ASSERT_EQ(keys.count, 1u);
    EXPECT_EQ(keys[0].type, desc_for<K>());
    EXPECT_EQ(keys[0].row_count(), 1u);
    result_set values;
    ASSERT_TRUE(get_by_key_type(container, token_text("value"), token_text(key_text), token_text(""), values));
    EXPECT_EQ(container.slot, "get_value");
    ASSERT_EQ(values.count, 1u);
    EXPECT_EQ(values[0].type, desc_for<V>());
    EXPECT_EQ(values[0].row_count(), 1u);
}

TEST(TypeDispatch, ReachesTheContainerAsThePairItsIdentityNames) {
    expect_reached_as_its_pair<std::int16_t, double>("7");
    expect_reached_as_its_pair<double, std::int16_t>("7");
    expect_reached_as_its_pair<orin::xstr, orin::date>("k");
    expect_reached_as_its_pair<orin::date_time, std::uint8_t>("2024-02-29 08:09:10");
    expect_reached_as_its_pair<std::uint64_t, orin::xstr>("0x10");
    expect_reached_as_its_pair<orin::time, orin::date_time>("17:34:36");
}

// The refused hash containers derive from ab_adt alone: every typed verb is
// refused before any cast, whatever types the identity records (the kind
// check's letter rule refuses their names too; this holds without it).
TEST(TypeDispatch, AContainerWithoutATypedInterfaceIsNeverCast) {
    const container_kind kinds[] = {container_kind::hashtable_not_allowed, container_kind::hashmap_not_allowed};
    const element_type types[] = {element_type::i32, element_type::u08, element_type::string};
    const token_text empty("");
    for (container_kind kind : kinds) {
        for (element_type key : types) {
            SCOPED_TRACE(std::string(kind_name_of(kind)) + " " + std::string(element_type_name(key)));
            fake_container container(kind, key, element_type::u08);
            result_set out;
            EXPECT_FALSE(get_by_key_type(container, token_text("count"), empty, empty, out));
            EXPECT_FALSE(set_by_key_type(container, token_text("min"), empty, empty, token_text("1"), out));
            EXPECT_FALSE(ins_by_types(container, empty, empty, token_text("1")));
            EXPECT_FALSE(del_by_key_type(container, token_text("all"), empty, empty));
            EXPECT_EQ(out.count, 0u);
        }
    }
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
