// Hashmaps and hashtables driven by text commands, over each integer key
// width: ins, get eq/value/all/count, set eq/value, del eq/all at both ends
// of a ten-slot table and just outside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_value.h"
#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"

namespace orin::db::nosql::nosql_db {
namespace {

// A fixture typed over one integer key type K; each test gets a fresh database and result_set, so
// no container carries over between tests.
template <typename K>
class HashCommands : public ::testing::Test {
protected:
    bool run(const std::string& command) {
        // The previous answer is destroyed first, so answer never mixes columns from an earlier
        // command.
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    // Runs a get that must answer one column of T and answers its rows.
    template <typename T>
    std::vector<T> rows(const std::string& command) {
        // If the shape is wrong, this answers an empty vector after recording the failure, so the
        // caller's comparison also fails without reading a missing column.
        std::vector<T> out;
        EXPECT_TRUE(run(command)) << command;
        EXPECT_EQ(answer.count, 1u) << command;
        if (answer.count != 1) return out;
        // The column's type must be T's descriptor before its cells are read as T.
        EXPECT_EQ(answer[0].type, orin::desc_for<T>()) << command;
        for (std::uint64_t i = 0; i < answer[0].row_count(); ++i) out.push_back(cell_value<T>(answer[0].cells[i]));
        return out;
    }

    // A get whose container slot answers false: true, and no column.
    void expect_nothing_found(const std::string& command) {
        EXPECT_TRUE(run(command)) << command;
        EXPECT_EQ(answer.count, 0u) << command;
    }

    // std::to_string promotes int8_t and uint8_t to int, so keys print as numbers, not as
    // characters.
    static std::string text(K key) { return std::to_string(key); }

    // The ends of a table of ten slots: its smallest and largest keys, the
    // first key beyond it, and the largest key of the type.
    const K lowest = std::numeric_limits<K>::min();
    // The casts are needed because lowest + 1 is computed in int for the 8- and 16-bit types. For
    // int8_t the five keys are -128, -127, -119, -118 and 127; for uint8_t they are 0, 1, 9, 10
    // and 255.
    const K next = static_cast<K>(lowest + 1);
    const K last_in = static_cast<K>(lowest + 9);
    // first_out is one past a ten-slot table that starts at lowest, so the tests expect it to be
    // refused wherever a key is taken.
    const K first_out = static_cast<K>(lowest + 10);
    const K highest = std::numeric_limits<K>::max();
    // The text name of K's type descriptor, spliced into the create commands so that one test body
    // serves every width.
    const std::string key_type{orin::type_desc_name(orin::desc_for<K>())};

    database db;
    result_set answer;
};

using integer_keys = ::testing::Types<std::int8_t, std::int16_t, std::int32_t, std::int64_t, std::uint8_t,
                                      std::uint16_t, std::uint32_t, std::uint64_t>;
// Every TYPED_TEST below runs once for each of the eight key types.
TYPED_TEST_SUITE(HashCommands, integer_keys);

TYPED_TEST(HashCommands, Hashmap) {
    using K = TypeParam;
    auto key = [this](K k) { return this->text(k); };
    // Ten slots with i32 values, named hm; later commands reach the map by that quoted name.
    ASSERT_TRUE(this->run("create hashmap " + this->key_type + " i32 10 hm"));

    EXPECT_TRUE(this->run("ins \"hm\" " + key(this->lowest) + " -1"));
    EXPECT_TRUE(this->run("ins \"hm\" " + key(this->last_in) + " 9"));
    // first_out and highest lie beyond the ten slots, and lowest is already present, so all three
    // inserts are refused.
    EXPECT_FALSE(this->run("ins \"hm\" " + key(this->first_out) + " 10"));
    EXPECT_FALSE(this->run("ins \"hm\" " + key(this->highest) + " 11"));
    EXPECT_FALSE(this->run("ins \"hm\" " + key(this->lowest) + " 12"));

    // get all answers the keys only, in ascending order.
    EXPECT_EQ(this->template rows<K>("get \"hm\" all"), (std::vector<K>{this->lowest, this->last_in}));
    EXPECT_EQ(this->template rows<K>("get \"hm\" eq " + key(this->last_in)), std::vector<K>{this->last_in});
    this->expect_nothing_found("get \"hm\" eq " + key(this->first_out));
    this->expect_nothing_found("get \"hm\" eq " + key(this->highest));
    EXPECT_EQ(this->template rows<std::int32_t>("get \"hm\" value " + key(this->lowest)), std::vector<std::int32_t>{-1});
    this->expect_nothing_found("get \"hm\" value " + key(this->first_out));
    // count answers 10 while two keys are stored, so it reports the slot count, and it stays 10
    // after del all below.
    EXPECT_EQ(this->template rows<std::uint64_t>("get \"hm\" count"), std::vector<std::uint64_t>{10});

    EXPECT_TRUE(this->run("set \"hm\" value " + key(this->last_in) + " 90"));
    // set value needs a present key: first_out is out of range and next is in range but empty, and
    // both are refused.
    EXPECT_FALSE(this->run("set \"hm\" value " + key(this->first_out) + " 1"));
    EXPECT_FALSE(this->run("set \"hm\" value " + key(this->next) + " 1"));
    EXPECT_EQ(this->template rows<std::int32_t>("get \"hm\" value " + key(this->last_in)), std::vector<std::int32_t>{90});

    // set eq moves one key to another. Both keys must be in range, and a successful move carries
    // the value, as -1 follows lowest to next.
    EXPECT_FALSE(this->run("set \"hm\" eq " + key(this->lowest) + " " + key(this->first_out)));
    EXPECT_FALSE(this->run("set \"hm\" eq " + key(this->first_out) + " " + key(this->lowest)));
    EXPECT_TRUE(this->run("set \"hm\" eq " + key(this->lowest) + " " + key(this->next)));
    EXPECT_EQ(this->template rows<K>("get \"hm\" all"), (std::vector<K>{this->next, this->last_in}));
    EXPECT_EQ(this->template rows<std::int32_t>("get \"hm\" value " + key(this->next)), std::vector<std::int32_t>{-1});

    // Deleting a key a second time fails, and del all empties the map without changing its slot
    // count.
    EXPECT_TRUE(this->run("del \"hm\" eq " + key(this->last_in)));
    EXPECT_FALSE(this->run("del \"hm\" eq " + key(this->last_in)));
    EXPECT_FALSE(this->run("del \"hm\" eq " + key(this->first_out)));
    EXPECT_TRUE(this->run("del \"hm\" all"));
    EXPECT_EQ(this->template rows<K>("get \"hm\" all"), std::vector<K>{});
    EXPECT_EQ(this->template rows<std::uint64_t>("get \"hm\" count"), std::vector<std::uint64_t>{10});
}

TYPED_TEST(HashCommands, Hashtable) {
    using K = TypeParam;
    auto key = [this](K k) { return this->text(k); };
    // A hashtable takes keys only, so its create names no value type.
    ASSERT_TRUE(this->run("create hashtable " + this->key_type + " 10 ht"));

    EXPECT_TRUE(this->run("ins \"ht\" " + key(this->lowest)));
    EXPECT_TRUE(this->run("ins \"ht\" " + key(this->last_in)));
    EXPECT_FALSE(this->run("ins \"ht\" " + key(this->first_out)));
    EXPECT_FALSE(this->run("ins \"ht\" " + key(this->highest)));
    EXPECT_FALSE(this->run("ins \"ht\" " + key(this->lowest)));

    EXPECT_EQ(this->template rows<K>("get \"ht\" all"), (std::vector<K>{this->lowest, this->last_in}));
    EXPECT_EQ(this->template rows<K>("get \"ht\" eq " + key(this->lowest)), std::vector<K>{this->lowest});
    this->expect_nothing_found("get \"ht\" eq " + key(this->first_out));
    // A table has no values, so get value finds nothing yet still answers true.
    this->expect_nothing_found("get \"ht\" value " + key(this->lowest));
    EXPECT_EQ(this->template rows<std::uint64_t>("get \"ht\" count"), std::vector<std::uint64_t>{10});

    EXPECT_FALSE(this->run("set \"ht\" value " + key(this->lowest) + " 1"));
    EXPECT_FALSE(this->run("set \"ht\" eq " + key(this->last_in) + " " + key(this->first_out)));
    EXPECT_FALSE(this->run("set \"ht\" eq " + key(this->next) + " " + key(this->lowest)));
    EXPECT_TRUE(this->run("set \"ht\" eq " + key(this->last_in) + " " + key(this->next)));
    // Moving next onto lowest, which is already present, succeeds and leaves a single key.
    EXPECT_TRUE(this->run("set \"ht\" eq " + key(this->next) + " " + key(this->lowest)));  // onto a present key
    EXPECT_EQ(this->template rows<K>("get \"ht\" all"), std::vector<K>{this->lowest});

    EXPECT_TRUE(this->run("del \"ht\" eq " + key(this->lowest)));
    EXPECT_FALSE(this->run("del \"ht\" eq " + key(this->lowest)));
    EXPECT_FALSE(this->run("del \"ht\" eq " + key(this->first_out)));
    // A key is put back so that del all has something to remove.
    EXPECT_TRUE(this->run("ins \"ht\" " + key(this->next)));
    EXPECT_TRUE(this->run("del \"ht\" all"));
    EXPECT_EQ(this->template rows<K>("get \"ht\" all"), std::vector<K>{});
    EXPECT_EQ(this->template rows<std::uint64_t>("get \"ht\" count"), std::vector<std::uint64_t>{10});
}

// Tables over the whole range of the narrow widths take both extremes.
TYPED_TEST(HashCommands, FullNarrowTablesTakeEveryKey) {
    using K = TypeParam;
    // Only 8- and 16-bit keys are tested here, with full ranges of 256 and 65,536 slots; wider
    // types skip.
    if constexpr (sizeof(K) <= 2) {
        const std::string slots = std::to_string(std::uint64_t{1} << (8 * sizeof(K)));
        // These unnamed containers get vkeys 0 and 1 in creation order, and the ins and get
        // commands below address them by those numbers.
        ASSERT_TRUE(this->run("create hashtable " + this->key_type + " " + slots));
        ASSERT_TRUE(this->run("create hashmap " + this->key_type + " string " + slots));
        // highest is inserted first, yet get all below answers lowest first.
        for (K k : {this->highest, this->lowest}) {
            EXPECT_TRUE(this->run("ins 0 " + this->text(k)));
            EXPECT_TRUE(this->run("ins 1 " + this->text(k) + " v" + this->text(k)));
        }
        EXPECT_EQ(this->template rows<K>("get 0 all"), (std::vector<K>{this->lowest, this->highest}));
        EXPECT_EQ(this->template rows<K>("get 1 all"), (std::vector<K>{this->lowest, this->highest}));
    } else {
        GTEST_SKIP() << "a full table of this width is not built in a unit test";
    }
}

// A hashmap of every value type stores and answers its values; a string
// longer than a result cell can hold is refused.
TEST(HashmapValues, EveryValueTypeThroughTheCommands) {
    struct row {
        const char* type;
        const char* value;
        const char* other;
    };
    const row rows[] = {
        {"i08", "-5", "7"},         {"i16", "-300", "1"},          {"i32", "-70000", "2"},
        {"i64", "-5000000000", "3"}, {"u08", "255", "4"},           {"u16", "65535", "5"},
        {"u32", "4294967295", "6"},  {"u64", "18446744073709551615", "7"}, {"float", "1.5", "-2"},
        {"double", "-2.25", "8"},    {"string", "\"a b\"", "x"},  {"date", "2021-02-28", "2020-10-16"},
        {"time", "23:59:58.5", "17:34:36"}, {"datetime", "2021-02-28T23:59:58", "2020-10-16T17:34:36"},
    };
    database db;
    result_set answer;
    auto run = [&](const std::string& command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        // Clearing before each type lets create hand out vkey 0 again, which every command below
        // addresses.
        db.clear();
        ASSERT_TRUE(run(std::string("create hashmap i16 ") + r.type + " 4"));
        EXPECT_TRUE(run(std::string("ins 0 -32765 ") + r.value));
        // Four slots starting at -32768, the lowest i16, cover -32768 to -32765, so -32764 is one
        // past them.
        EXPECT_FALSE(run(std::string("ins 0 -32764 ") + r.value));
        EXPECT_TRUE(run(std::string("set 0 value -32765 ") + r.other));
        // The key moves to -32768, so its value must be found there and no longer at -32765.
        EXPECT_TRUE(run(std::string("set 0 eq -32765 -32768")));
        ASSERT_TRUE(run("get 0 value -32768"));
        ASSERT_EQ(answer.count, 1u);
        // The column is named after the row's value type, so each type is stored and given back as
        // itself.
        EXPECT_EQ(type_desc_name(answer[0].type), r.type);
        EXPECT_EQ(answer[0].row_count(), 1u);
        ASSERT_TRUE(run("get 0 value -32765"));
        EXPECT_EQ(answer.count, 0u);
    }
    db.clear();
    ASSERT_TRUE(run("create hashmap u08 string 4"));
    // 65,535 bytes is the longest string taken; one byte more is refused by both ins and set.
    const std::string longest(65535, 'a');
    EXPECT_FALSE(run("ins 0 1 " + longest + "a"));
    EXPECT_TRUE(run("ins 0 1 " + longest));
    EXPECT_FALSE(run("set 0 value 1 " + longest + "b"));
    ASSERT_TRUE(run("get 0 value 1"));
    ASSERT_EQ(answer.count, 1u);
    // The refused set left the stored string as it was.
    EXPECT_EQ(cell_text(answer[0].cells[0]), longest);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
