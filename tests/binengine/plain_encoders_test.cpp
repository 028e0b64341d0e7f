#include "binengine/plain_encoders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "codec_test_util.h"

namespace {

using namespace orin::db::nosql;
using binengine_test::compact;
using binengine_test::hex_of;

// Containers by vkey, as a database would report their header types.
class fake_database : public container_type_lookup {
public:
    bool types_at(std::uint64_t vkey, container_types& out) const override {
        const auto it = containers_.find(vkey);
        if (it == containers_.end()) return false;
        out = it->second;
        return true;
    }

private:
    const std::map<std::uint64_t, container_types> containers_ = {
        {3, {10, 11}},  // map of string to date
        {5, {4, 1}},    // vector of i32
        {7, {10, 1}},   // set of strings
        {16, {0, 1}},   // vector of i08
    };
};

struct plain_case {
    std::string line;
    const char* record;  // spaced hex; null when the line is refused
};

const plain_case plain_cases[] = {
    // create: kind by characters 0, 1, 6; types by 0, 1, 7; maxcount 0
    {"create map i32 string", "09 07 04 0a 0000000000000000"},
    {"create multiset u64", "09 09 07 00 0000000000000000"},
    {"create tr i32", "09 00 04 00 0000000000000000"},
    {"create hashmap u16 double", "09 0c 03 09 0000000000000000"},
    {"create trie", nullptr},
    {"create t i32", nullptr},
    {"create vector i32 nonsense", nullptr},
    {"create", nullptr},
    // a command word of up to five characters beginning with c is clear
    {"crea map i32 string", "08"},
    {"clear", "08"},
    {"kvs", "02"},
    {"kvs 0x10", "02 1000000000000000"},
    {"erase 010", "05 0800000000000000"},
    {"erase", nullptr},
    {"backup \"my db\"", "07 0500 6d79206462"},
    {"restore a.db", "06 0400 612e6462"},
    {"restore", nullptr},
    // get: the operation's class decides the parameters
    {"get 0x10 all", "00 1000000000000000 00 0000"},
    {"get 5 all 9", "00 0500000000000000 00 0100 09 0100 09"},
    {"get 99 count", "00 6300000000000000 02 0000"},
    {"get 5 idx 3", "00 0500000000000000 08 0400 03000000 0000"},
    {"get 5 idx_of 3", nullptr},
    {"get 5 range 1 3", "00 0500000000000000 1a 0800 0100000000000000 0800 0300000000000000"},
    {"get 5 nth 2", "00 0500000000000000 15 0800 0200000000000000 0000"},
    {"get 3 value 2021-01-02", "00 0300000000000000 1d 0a00 323032312d30312d3032 0000"},
    {"get 7 lege a c", "00 0700000000000000 0c 0100 61 0100 63"},
    {"get 99 eq 3", nullptr},  // needs the key type of a missing container
    {"get 5 bogus", nullptr},
    {"get 5", nullptr},
    {"get", nullptr},
    {"\"get\" 5 count", "00 0500000000000000 02 0000"},
    // del refuses the classes none_count, key_query, mapped_key, handle
    {"del 5 val 7", "04 0500000000000000 16 0800 0700000000000000 0000"},
    {"del 5 first", "04 0500000000000000 04 0000"},
    {"del 16 eq -1", "04 1000000000000000 03 0100 ff 0000"},
    {"del 5 count", nullptr},
    {"del 5 idx 3", nullptr},
    {"del 3 value x", nullptr},
    {"del 5 ptr_n 1", nullptr},
    // set: the new value after the operation's parameters
    {"set 5 first 9", "01 0500000000000000 04 0400 09000000 0000"},
    {"set 7 eq x y", "01 0700000000000000 03 0100 78 0100 79 0000"},
    {"set 5 range 1 2 7",
     "01 0500000000000000 1a 0800 0100000000000000 0800 0200000000000000 0400 07000000"},
    {"set 5 val 2 8", "01 0500000000000000 16 0800 0200000000000000 0400 08000000 0000"},
    {"set 3 value k 2021-01-02", "01 0300000000000000 1d 0100 6b 0400 e5070102 0000"},
    {"set 5 count", nullptr},
    {"set 5 idx 1", nullptr},
    {"set 5 ptr_p 1", nullptr},
    {"set 99 first 1", nullptr},
    // ins: the first letter of word 2 picks the operation
    {"ins 5 nth 2 100", "03 0500000000000000 04 0800 0200000000000000 0400 64000000"},
    {"ins 5 first 3", "03 0500000000000000 01 0400 03000000 0000"},
    {"ins 5 ptr 1 3", "03 0500000000000000 03 0800 0100000000000000 0400 03000000"},
    {"ins 7 hello", "03 0700000000000000 00 0500 68656c6c6f 0000"},
    {"ins 7 lemon", "03 0700000000000000 02 0000 0000"},  // taken as last, with an empty value
    {"ins 7 \"a b\"", "03 0700000000000000 00 0300 612062 0000"},
    {"ins 3 k 2021-02-03", "03 0300000000000000 00 0100 6b 0400 e5070203"},
    {"ins 5", nullptr},
    {"ins 99 7", nullptr},
    // lines that do not split or name no command
    {"get 5 all \"a", nullptr},
    {"hello", nullptr},
    {"", nullptr},
};

TEST(EncodePlainCommand, Cases) {
    const fake_database db;
    for (const plain_case& c : plain_cases) {
        SCOPED_TRACE(c.line);
        std::string record = "stale";
        const bool built = encode_plain_command(db, c.line.data(), c.line.size(), record);
        ASSERT_EQ(built, c.record != nullptr);
        EXPECT_EQ(hex_of(record), c.record != nullptr ? compact(c.record) : "");
    }
}

TEST(EncodePlainCommand, OverlongPathOrStringIsRefused) {
    const fake_database db;
    std::string record;
    const std::string backup = "backup " + std::string(65536, 'p');
    EXPECT_FALSE(encode_plain_command(db, backup.data(), backup.size(), record));
    const std::string ins = "ins 7 " + std::string(65536, 's');
    EXPECT_FALSE(encode_plain_command(db, ins.data(), ins.size(), record));
    EXPECT_TRUE(record.empty());
}

}  // namespace
