// The direct-index slot table of the hash kinds: the slot of a key, the
// range test at both ends of every key width, cells kept across overwrites,
// moves and re-keys that leave the table as it was when refused.
#include "containers/slot_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "container_test_util.h"
#include "platform/memory.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using vyr_test::str;
using vyr_test::xs;

template <typename K, typename T = K>
struct table_of {
    nosql::slot_table<K, T> t;
    explicit table_of(std::uint64_t count) { EXPECT_TRUE(t.try_allocate(count)); }
};

// Signed keys are shifted up by the type's minimum so slots run in key order from 0, and unsigned
// keys are their own slot. For example, int8 -1 gives -1 + 128 = 127, and int32 0 gives 2^31.
// key_of_slot undoes the shift.
TEST(slot_table, slots_of_keys_follow_key_order_from_the_smallest_key) {
    EXPECT_EQ(nosql::slot_of<std::int8_t>(-128), 0u);
    EXPECT_EQ(nosql::slot_of<std::int8_t>(-1), 127u);
    EXPECT_EQ(nosql::slot_of<std::int8_t>(0), 128u);
    EXPECT_EQ(nosql::slot_of<std::int8_t>(127), 255u);
    EXPECT_EQ(nosql::slot_of<std::int16_t>(std::numeric_limits<std::int16_t>::min()), 0u);
    EXPECT_EQ(nosql::slot_of<std::int32_t>(0), 2147483648u);
    EXPECT_EQ(nosql::slot_of<std::int64_t>(std::numeric_limits<std::int64_t>::min()), 0u);
    EXPECT_EQ(nosql::slot_of<std::int64_t>(-1), 0x7fffffffffffffffu);
    EXPECT_EQ(nosql::slot_of<std::int64_t>(std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(nosql::slot_of<std::uint32_t>(4000000000u), 4000000000u);
    EXPECT_EQ(nosql::key_of_slot<std::int8_t>(0), -128);
    EXPECT_EQ(nosql::key_of_slot<std::int8_t>(255), 127);
    EXPECT_EQ(nosql::key_of_slot<std::int64_t>(0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(nosql::key_of_slot<std::uint16_t>(65535), 65535);
}

// A table of n slots takes the n smallest keys of its type and refuses the
// next one; never a key reduced modulo n.
TEST(slot_table, a_partial_table_takes_the_smallest_keys_only) {
    // Ten int8 slots cover exactly slots 0..9, which are the keys -128 through -119.
    table_of<std::int8_t> i08(10);
    for (int k = -128; k <= -119; ++k) EXPECT_TRUE(i08.t.insert_key(static_cast<std::int8_t>(k))) << k;
    for (int k : {-118, 0, 127}) {
        EXPECT_FALSE(i08.t.insert_key(static_cast<std::int8_t>(k))) << k;
        // The refused keys are exactly those whose slot is at least slot_count. For example, -118
        // maps to slot 10, which is not below 10.
        EXPECT_FALSE(nosql::slot_of(static_cast<std::int8_t>(k)) < i08.t.slot_count) << k;
    }
    table_of<std::int32_t> i32(100);
    EXPECT_TRUE(i32.t.insert_key(std::numeric_limits<std::int32_t>::min()));
    // -2147483549 is the minimum plus 99, the last of the 100 slots; the next key would need slot
    // 100.
    EXPECT_TRUE(i32.t.insert_key(-2147483549));
    EXPECT_FALSE(i32.t.insert_key(-2147483548));
    EXPECT_FALSE(i32.t.insert_key(0));
    table_of<std::uint32_t> u32(100);
    EXPECT_TRUE(u32.t.insert_key(99));
    EXPECT_FALSE(u32.t.insert_key(100));
    // Three inserts were accepted in all: two in the signed table and one in the unsigned table.
    EXPECT_EQ(i32.t.occupied() + u32.t.occupied(), 3u);
}

TEST(slot_table, full_eight_bit_tables_take_both_ends_and_wider_slots_stay_unused) {
    table_of<std::int8_t> i08(256);
    EXPECT_TRUE(i08.t.insert_key(-128));
    EXPECT_TRUE(i08.t.insert_key(127));
    EXPECT_EQ(*i08.t.slots[0], -128);
    EXPECT_EQ(*i08.t.slots[255], 127);
    // A uint8 key can only reach slots 0..255, so in a table of 300 the slots from 256 up are
    // never filled.
    table_of<std::uint8_t> u08(300);
    for (int k = 0; k < 256; ++k) ASSERT_TRUE(u08.t.insert_key(static_cast<std::uint8_t>(k)));
    EXPECT_EQ(u08.t.occupied(), 256u);
    for (std::uint64_t s = 256; s < 300; ++s) EXPECT_EQ(u08.t.slots[s], nullptr);
}

// The largest 64-bit key maps to slot 2^64 - 1, and a slot_count held in 64 bits can never exceed
// that index. So set, erase, find, insert_key and rekey all refuse it, whatever the table size.
TEST(slot_table, the_top_sixty_four_bit_keys_are_out_of_every_table) {
    table_of<std::uint64_t, std::int32_t> u64(1000);
    table_of<std::int64_t> i64(1000);
    const std::uint64_t top_u = std::numeric_limits<std::uint64_t>::max();
    const std::int64_t top_i = std::numeric_limits<std::int64_t>::max();
    EXPECT_FALSE(u64.t.set(top_u, 1));
    EXPECT_FALSE(u64.t.erase(top_u));
    EXPECT_EQ(u64.t.find(top_u), nullptr);
    EXPECT_FALSE(i64.t.insert_key(top_i));
    EXPECT_FALSE(i64.t.rekey(std::numeric_limits<std::int64_t>::min(), top_i));
    EXPECT_EQ(u64.t.occupied() + i64.t.occupied(), 0u);
}

TEST(slot_table, an_empty_table_refuses_everything) {
    // A table allocated for zero slots keeps a null array, and every call must check the count
    // before touching it; clear is expected not to fault either.
    table_of<std::uint16_t, orin::xstr> none(0);
    EXPECT_EQ(none.t.slots, nullptr);
    EXPECT_FALSE(none.t.set(0, xs("a")));
    EXPECT_FALSE(none.t.erase(0));
    EXPECT_FALSE(none.t.move_cell(0, 0));
    none.t.clear();
    EXPECT_EQ(none.t.occupied(), 0u);
}

TEST(slot_table, an_overwrite_keeps_the_cell_and_its_string_buffer) {
    table_of<std::uint16_t, orin::xstr> m(10);
    ASSERT_TRUE(m.t.set(3, xs("sixsix")));
    orin::xstr* cell = m.t.find(3);
    // The buffer address is kept so the test can check that the shorter overwrite reuses it rather
    // than reallocating.
    const char* buffer = cell->data;
    ASSERT_TRUE(m.t.set(3, xs("ab")));
    EXPECT_EQ(m.t.find(3), cell);
    EXPECT_EQ(cell->data, buffer);
    EXPECT_EQ(cell->size, 2u);
    EXPECT_EQ(str(*cell), "ab");
    // The reused six-byte buffer is cut to two bytes and terminated right after them.
    EXPECT_EQ(cell->data[2], '\0');
}

TEST(slot_table, insert_of_a_present_key_is_quiet_and_erase_of_a_free_slot_refused) {
    // With 65536 slots every int16 key is in range, so any refusal below comes from occupancy
    // alone.
    table_of<std::int16_t> t(65536);
    ASSERT_TRUE(t.t.insert_key(-5));
    const std::int16_t* cell = t.t.find(-5);
    // Inserting a key that is already present answers true, keeps the same cell and leaves the
    // count at one.
    EXPECT_TRUE(t.t.insert_key(-5));
    EXPECT_EQ(t.t.find(-5), cell);
    EXPECT_EQ(t.t.occupied(), 1u);
    EXPECT_TRUE(t.t.erase(-5));
    EXPECT_FALSE(t.t.erase(-5));
    EXPECT_FALSE(t.t.erase(4));
}

// Each row starts from the same two-key table. A rekey onto a present key drops that key's item,
// so two keys become one. Any key whose slot is 10 or more refuses the call and changes nothing: 0
// maps to slot 128, and 5 to slot 133.
TEST(slot_table, rekey_outcomes) {
    struct row {
        const char* what;
        std::int8_t a, b;
        bool answer;
        bool a_present_after, b_present_after;
        std::uint64_t occupied_after;
    };
    // The table holds -128 and -126 (10 slots: keys -128..-119).
    const row rows[] = {
        {"to a free key", -128, -120, true, false, true, 2},
        {"onto a present key", -128, -126, true, false, true, 1},
        {"to itself", -128, -128, true, true, true, 2},
        {"b out of range", -128, 0, false, true, false, 2},
        {"a absent, b present", -127, -126, false, false, true, 2},
        {"a out of range", 5, -126, false, false, true, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        table_of<std::int8_t> t(10);
        ASSERT_TRUE(t.t.insert_key(-128));
        ASSERT_TRUE(t.t.insert_key(-126));
        EXPECT_EQ(t.t.rekey(r.a, r.b), r.answer);
        EXPECT_EQ(t.t.find(r.a) != nullptr, r.a_present_after);
        EXPECT_EQ(t.t.find(r.b) != nullptr, r.b_present_after);
        // Dereferencing only when present, because find returns null for a free slot.
        if (r.b_present_after) {
            EXPECT_EQ(*t.t.find(r.b), r.b);
        }
        EXPECT_EQ(t.t.occupied(), r.occupied_after);
    }
}

TEST(slot_table, a_move_carries_the_item_and_replaces_what_the_target_held) {
    table_of<std::uint32_t, orin::xstr> m(8);
    ASSERT_TRUE(m.t.set(1, xs("one")));
    ASSERT_TRUE(m.t.set(2, xs("two")));
    EXPECT_TRUE(m.t.move_cell(1, 2));
    EXPECT_EQ(m.t.find(1), nullptr);
    EXPECT_EQ(str(*m.t.find(2)), "one");
    // Slot 8 is one past the last slot of an eight-slot table, so the move is refused and the
    // source keeps its item.
    EXPECT_FALSE(m.t.move_cell(2, 8));
    EXPECT_EQ(str(*m.t.find(2)), "one");
    // A move out of a free slot is refused and creates nothing at the target.
    EXPECT_FALSE(m.t.move_cell(1, 3));
    EXPECT_EQ(m.t.find(3), nullptr);
}

TEST(slot_table, clear_empties_in_place) {
    table_of<std::uint8_t, orin::xstr> m(256);
    for (int k : {0, 7, 255}) ASSERT_TRUE(m.t.set(static_cast<std::uint8_t>(k), xs(std::to_string(k))));
    m.t.clear();
    // clear frees the items but keeps the array and its size, so the table takes keys again
    // without a new allocation.
    EXPECT_EQ(m.t.slot_count, 256u);
    for (int k : {0, 7, 255}) EXPECT_EQ(m.t.find(static_cast<std::uint8_t>(k)), nullptr);
    EXPECT_TRUE(m.t.set(7, xs("again")));
    EXPECT_EQ(m.t.occupied(), 1u);
}

TEST(slot_table, arrays_that_cannot_exist_are_refused_without_allocating) {
    nosql::slot_table<std::uint64_t, std::uint64_t> t;
    // 2^61 slots of eight bytes each would need 2^64 bytes.
    EXPECT_FALSE(t.try_allocate(std::uint64_t{1} << 61));  // the byte size does not fit in 64 bits
    EXPECT_FALSE(t.try_allocate(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_FALSE(t.try_allocate(std::uint64_t{1} << 50));  // beyond any machine's memory
    // Each refusal leaves the table unallocated, exactly as it was built.
    EXPECT_EQ(t.slot_count, 0u);
    EXPECT_EQ(t.slots, nullptr);
}

// Seeded changes against a std::map model over a table of several blocks
// (the last one partial): after each change the walk lists exactly the
// model, in key order, and occupied() is its size. Keys gather in a few
// blocks so that blocks empty and fill again.
TEST(slot_table, walks_and_counts_follow_a_model_through_random_changes) {
    constexpr std::uint64_t slots = 5000;  // 9 whole blocks of 512 and one of 392
    SCOPED_TRACE("seed " + std::to_string(vyr_test::default_seed));
    std::mt19937_64 rng(vyr_test::default_seed);
    table_of<std::uint32_t, std::uint32_t> table(slots);
    std::map<std::uint32_t, std::uint32_t> model;
    auto random_key = [&rng] {
        // The corners sit on block edges. 4608 is 9 × 512, where the partial block starts; 4999 is
        // the last slot; 5000 and 5001 are out of range.
        constexpr std::uint32_t corners[] = {0, 511, 512, 1023, 2500, 4607, 4608, 4999, 5000, 5001};
        // Half the draws hit a corner. The other half are uniform below 5100, so a few land past
        // the table.
        return rng() % 2 == 0 ? corners[rng() % std::size(corners)] : static_cast<std::uint32_t>(rng() % 5100);
    };
    for (int step = 0; step < 4000; ++step) {
        const std::uint32_t a = random_key();
        const std::uint32_t b = random_key();
        switch (rng() % 8) {
            case 0:
            case 1:
            case 2:
                // set answers false exactly when the key is out of range; otherwise it stores b,
                // overwriting any earlier value.
                EXPECT_EQ(table.t.set(a, b), a < slots);
                if (a < slots) model[a] = b;
                break;
            case 3:
            case 4:
                EXPECT_EQ(table.t.erase(a), model.erase(a) == 1);
                break;
            case 5:
            case 6: {
                // A move succeeds when the source holds an item and the target is in range, even
                // onto itself. Moving onto itself changes nothing, which is why the model is only
                // updated when a != b.
                const bool moves = model.count(a) == 1 && b < slots;
                EXPECT_EQ(table.t.move_cell(a, b), moves);
                if (moves && a != b) {
                    model[b] = model[a];
                    model.erase(a);
                }
                break;
            }
            default:
                // The table is cleared only on one of the eight choices, and then once in 50
                // draws, so about once every 400 steps.
                if (rng() % 50 == 0) {
                    table.t.clear();
                    model.clear();
                }
                break;
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> walked;
        // The walk must visit occupied slots in ascending slot order to equal the map's ordered
        // contents.
        table.t.for_each_occupied([&walked](std::uint64_t slot, const std::uint32_t& value) {
            walked.emplace_back(static_cast<std::uint32_t>(slot), value);
        });
        ASSERT_EQ(walked, (std::vector<std::pair<std::uint32_t, std::uint32_t>>(model.begin(), model.end())))
            << "step " << step;
        ASSERT_EQ(table.t.occupied(), model.size()) << "step " << step;
    }
}

// The slot tables of one account together stay within its limit: a table
// that fits alone is refused beside one that already takes most of it, and
// is built once that one is gone; another account (another database) has a
// limit of its own. By default the limit is physical memory.
TEST(slot_table, the_tables_of_one_account_together_stay_within_its_limit) {
    const std::uint64_t physical = orin::platform::physical_memory_bytes();
    // The default account's limit is physical memory, or the largest 64-bit value when physical
    // memory is reported as 0.
    EXPECT_EQ(nosql::slot_memory_account().limit(), physical != 0 ? physical : ~std::uint64_t{0});
    constexpr std::uint64_t count = 1000;  // 8,000 bytes and 24 of bookkeeping
    nosql::slot_memory_account account(10'000);
    nosql::slot_memory_account other_account(10'000);
    nosql::slot_table<std::uint64_t, std::uint8_t> first;
    nosql::slot_table<std::uint64_t, std::uint8_t> second;
    nosql::slot_table<std::uint64_t, std::uint8_t> elsewhere;
    ASSERT_TRUE(first.try_allocate(count, &account));
    ASSERT_TRUE(first.set(count - 1, 7));
    // The two tables together would need about 16,048 bytes, over the 10,000-byte limit, so the
    // second is refused and stays unallocated.
    EXPECT_FALSE(second.try_allocate(count, &account));
    EXPECT_EQ(second.slot_count, 0u);
    EXPECT_EQ(second.slots, nullptr);
    // The other account starts from its own full budget, so the same size fits there.
    EXPECT_TRUE(elsewhere.try_allocate(count, &other_account));
    // Releasing the first table returns its bytes to the account, which makes room for the second.
    first.release();
    ASSERT_TRUE(second.try_allocate(count, &account));
    EXPECT_EQ(second.occupied(), 0u);
}

}  // namespace
