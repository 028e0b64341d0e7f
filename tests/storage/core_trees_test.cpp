// The core library's own trees: the database's name and vkey indexes, the
// server's login maps and the grammar compiler's tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "storage/grammar_maps.h"
#include "storage/name_index.h"
#include "storage/server_maps.h"
#include "tests/storage/avl_shape.h"

namespace {

using namespace orin::adt;

// Records and their names live here, as the database would keep them.
struct registry {
    std::vector<std::string> names;
    // The indexes are given addresses into this vector; add returns a pointer to the record it
    // just stored.
    std::vector<name_record> records;

    // Records point into names, and the indexes hold pointers into records. A reallocation would
    // move the strings and records under them, so a registry must never take more adds than its
    // capacity.
    explicit registry(std::size_t capacity) {
        names.reserve(capacity);
        records.reserve(capacity);
    }
    // Stores the name first, then a record whose name and length borrow the stored copy.
    name_record* add(const std::string& name, std::uint64_t vkey) {
        names.push_back(name);
        records.push_back({names.back().data(), names.back().size(), vkey});
        return &records.back();
    }
};

std::string name_of(const name_index::node_type& n) { return std::string(n.key->name, n.key->length); }

// Renders the index as a string labelled by name, to compare with the expected shapes below.
std::string name_shape(const name_index& index) {
    return vyr_test::avl_shape(static_cast<const name_index::node_type*>(index.top()), name_of);
}

// Two records both named b: the one with vkey 2 lands in the root's right child, after vkey 1. A
// third b with vkey 1 at a new address is refused, and count stays 2.
TEST(NameIndex, EqualNameOtherVkeyGoesRightSameRecordIsRefused) {
    registry reg(4);
    name_index index;
    ASSERT_TRUE(index.insert(reg.add("b", 1), {}));
    ASSERT_TRUE(index.insert(reg.add("b", 2), {}));
    EXPECT_EQ(name_of(*static_cast<name_index::node_type*>(index.top()->right)), "b");
    EXPECT_EQ(static_cast<name_index::node_type*>(index.top()->right)->key->vkey, 2u);
    EXPECT_FALSE(index.insert(reg.add("b", 1), {}));
    EXPECT_EQ(index.count, 2u);
    EXPECT_EQ(index.check_invariants(), "");
}

TEST(NameIndex, FindByNameNeedsTheWholeName) {
    registry reg(4);
    name_index index;
    // The vkey is read from count before each insert runs, so abc, b and the high-byte name get 0,
    // 1 and 2.
    for (const char* n : {"abc", "b", "\x80x"}) index.insert(reg.add(n, index.count), {});
    EXPECT_EQ(find_name(index, "abc", 3)->key->vkey, 0u);
    EXPECT_EQ(find_name(index, "\x80x", 2)->key->vkey, 2u);
    // A prefix, a longer name and the empty name all miss: a match needs both the bytes and the
    // length to agree.
    EXPECT_EQ(find_name(index, "ab", 2), nullptr);
    EXPECT_EQ(find_name(index, "abcd", 4), nullptr);
    EXPECT_EQ(find_name(index, "", 0), nullptr);
    EXPECT_EQ(find_name(name_index{}, "abc", 3), nullptr);
}

TEST(NameIndex, EraseKeyRemovesOnlyTheSameRecord) {
    registry reg(4);
    name_index index;
    name_record* only = reg.add("box", 7);
    index.insert(only, {});
    // Same name bytes but another vkey: not the stored key, so nothing is removed.
    name_record other_vkey{only->name, only->length, 8};
    EXPECT_FALSE(index.erase_key(&other_vkey));
    EXPECT_NE(index.top(), nullptr);
    name_record copy = *only;  // equal fields at another address: the same key
    EXPECT_TRUE(index.erase_key(&copy));
    EXPECT_EQ(index.top(), nullptr);
    EXPECT_FALSE(index.erase_key(only));
}

struct erase_case {
    const char* name;
    std::vector<std::string> names;
    std::string erased;
    const char* shape;
};

// The erased root's balance picks its replacement. Inserted as b, a, c it is 0 and the predecessor
// a rises. With a under b under c the left is taller and b rises. With d under c the right is
// taller and the successor c rises. A negative balance in these shapes marks a taller right side,
// as in a/-1(.,c/0).
TEST(NameIndex, EraseKeyPicksNeighbourByBalance) {
    const erase_case cases[] = {
        {"balance 0: predecessor", {"b", "a", "c"}, "b", "a/-1(.,c/0)"},
        {"balance +1: predecessor", {"c", "b", "d", "a"}, "c", "b/0(a/0,d/0)"},
        {"balance -1: successor", {"b", "a", "c", "d"}, "b", "c/0(a/0,d/0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registry reg(c.names.size());
        name_index index;
        name_record* target = nullptr;
        for (const auto& n : c.names) {
            name_record* r = reg.add(n, reg.records.size());
            if (n == c.erased) target = r;
            ASSERT_TRUE(index.insert(r, {}));
        }
        ASSERT_TRUE(index.erase_key(target));
        // Inserts raise count (the first test sees 2), but after each erase_key the test lowers it
        // itself before invariants are checked.
        --index.count;
        EXPECT_EQ(name_shape(index), c.shape);
        EXPECT_EQ(index.check_invariants(), "");
    }
}

TEST(VkeyIndex, FindAndEraseByVkey) {
    registry reg(64);
    vkey_index index;
    // Gives 64 records with vkeys 0, 3, ..., 189, so vkey 30 is record 10 and 31 falls between
    // stored keys.
    for (std::uint64_t v = 0; v < 64; ++v) {
        std::string name = "n";
        name += std::to_string(v);  // "n" + to_string(v) trips a false -Wrestrict in g++ 12 at -O3
        index.insert(reg.add(name, v * 3), {});
    }
    // This is pointer equality: the found key is the registry's own record.
    EXPECT_EQ(find_vkey(index, 30)->key->name, reg.records[10].name);
    EXPECT_EQ(find_vkey(index, 31), nullptr);
    EXPECT_EQ(find_vkey(index, ~std::uint64_t{0}), nullptr);
    // Erases every even-numbered record, checking the tree after each one. Vkey 30 (record 10)
    // goes and vkey 33 (record 11) stays.
    for (std::uint64_t v = 0; v < 64; v += 2) {
        ASSERT_TRUE(index.erase_key(&reg.records[v]));
        --index.count;
        ASSERT_EQ(index.check_invariants(), "");
    }
    EXPECT_EQ(find_vkey(index, 30), nullptr);
    EXPECT_NE(find_vkey(index, 33), nullptr);
}

orin::xstr text(const char* s) {
    orin::xstr out;
    out.assign(s);
    return out;
}

// A repeated user insert is refused and keeps the first digest. Failed-login counts are found and
// bumped in place, so three rounds on one address leave one entry holding 3. The ban set refuses a
// duplicate, and erase_key removes the entry.
TEST(ServerMaps, FirstUserEntryWinsAndCountersUpdateInPlace) {
    users_map users;
    EXPECT_TRUE(users.insert(text("alice"), text("digest-1")));
    EXPECT_FALSE(users.insert(text("alice"), text("digest-2")));
    EXPECT_EQ(users.find(text("alice"))->value.view(), "digest-1");

    failed_login_maps levels;
    auto& level0 = levels[0];
    for (int i = 0; i < 3; ++i) {
        auto* n = level0.find(text("10.0.0.1"));
        if (n == nullptr) {
            level0.insert(text("10.0.0.1"), 1);
        } else {
            ++n->value;
        }
    }
    EXPECT_EQ(level0.find(text("10.0.0.1"))->value, 3u);
    EXPECT_EQ(level0.count, 1u);

    ban_set bans;
    EXPECT_TRUE(bans.insert(text("10.0.0.1"), {}));
    EXPECT_FALSE(bans.insert(text("10.0.0.1"), {}));
    EXPECT_TRUE(bans.erase_key(text("10.0.0.1")));
    EXPECT_EQ(bans.find(text("10.0.0.1")), nullptr);
}

struct rule_record {  // the grammar compiler's 16-byte record
    std::uint64_t number;
    const void* rule;
};

// In expr term expr, the slices at 0 and 10 hold the same four bytes and share one record, which
// keeps the 42 written through the first answer. The slice at 5 and the three-byte prefix at 0
// each get a new zeroed record, ending at count 3.
TEST(GrammarMaps, FindOrInsertStoresZeroOnceAndAnswersTheSameAddress) {
    const char source[] = "expr term expr";
    rule_name_map<rule_record> rules;
    rule_record* expr = find_or_insert(rules, {source, 4});
    ASSERT_NE(expr, nullptr);
    EXPECT_EQ(expr->number, 0u);
    EXPECT_EQ(expr->rule, nullptr);
    EXPECT_EQ(rules.count, 1u);
    expr->number = 42;

    EXPECT_EQ(find_or_insert(rules, {source + 10, 4}), expr);  // same bytes elsewhere
    EXPECT_EQ(rules.count, 1u);
    EXPECT_EQ(expr->number, 42u);
    rule_record* term = find_or_insert(rules, {source + 5, 4});
    EXPECT_NE(term, expr);
    EXPECT_EQ(find_or_insert(rules, {source, 3})->number, 0u);  // a prefix is another name
    EXPECT_EQ(rules.count, 3u);
    EXPECT_EQ(rules.find({source + 10, 4})->key.data, source);  // keys borrow, never copy
    EXPECT_EQ(rules.check_invariants(), "");
}

bool build_a() { return true; }
bool build_b() { return false; }

// Keys go in out of order, odd ones mapped to build_a and even ones to build_b. The in-order walk
// must put 0x8000 and 0xffff after 0x7fff, which a signed 16-bit order would not.
TEST(GrammarMaps, BuilderMapOrdersNumbersUnsigned) {
    builder_map<bool (*)()> builders;
    for (std::uint16_t kind : {0x7fff, 0x8000, 0xffff, 0x0000, 0x0001}) {
        builders.insert(kind, kind & 1 ? build_a : build_b);
    }
    std::vector<std::uint16_t> walk;
    for (auto* n = builders.first(); n != nullptr; n = n->next()) walk.push_back(n->key);
    EXPECT_EQ(walk, (std::vector<std::uint16_t>{0x0000, 0x0001, 0x7fff, 0x8000, 0xffff}));
    EXPECT_EQ(builders.find(0x8000)->value, build_b);
    // 0xffff is odd, so its value is build_a, and calling it gives true.
    EXPECT_TRUE(builders.find(0xffff)->value());
}

}  // namespace
