/*
 * Tests result_set, a growable array of result_column entries. Each column has a name, a type
 * descriptor and a growable array of result_cell rows, and each cell holds either a fixed-size
 * value or owned text. Both arrays grow the same way: when a resize needs more than the capacity,
 * the new capacity is twice the requested count. Shrinking only lowers the count, so slots past it
 * keep their contents. The first array of capacity 2 lives inside its owner, and the tests check
 * what growth, moves, copies and destroy do with those inner arrays.
 */
#include "core/result_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

#include "core/cell_value.h"
#include "tests/support/failing_allocator.h"

namespace {

using orin::result_cell;
using orin::result_column;
using orin::result_set;

TEST(ResultSet, NewSetResizedToTwoThenOne) {
    result_set set;
    set.resize(2);
    EXPECT_EQ(set.count, 2u);
    // Growing from nothing to 2 gives capacity 2 * 2 = 4; the new columns start unset, unnamed and
    // without rows.
    EXPECT_EQ(set.capacity, 4u);
    for (std::uint64_t i = 0; i < set.count; ++i) {
        EXPECT_EQ(set[i].type, orin::unset_column_type);
        EXPECT_TRUE(set[i].name.is_empty());
        EXPECT_EQ(set[i].row_count(), 0u);
    }
    set[1].name.assign("second");
    // Shrinking lowers only the count: the column past it keeps its name, which resize(2) then
    // shows again.
    set.resize(1);
    EXPECT_EQ(set.capacity, 4u);
    EXPECT_EQ(set.count, 1u);
    set.resize(2);
    EXPECT_EQ(set[1].name.view(), "second");
}

TEST(ResultSet, GrowthOneAtATime) {
    struct step {
        std::uint64_t count, capacity;
    };
    // Each row gives the capacity after growing one step at a time up to count; growth happens
    // only at 1, 3, 7 and 15, each time to twice the new count, so 3 gives 6 and 15 gives 30.
    const step steps[] = {{1, 2}, {2, 2}, {3, 6}, {4, 6}, {7, 14}, {14, 14}, {15, 30}};
    result_set set;
    result_column column;
    std::uint64_t n = 0;
    for (const auto& st : steps) {
        SCOPED_TRACE(st.count);
        while (n < st.count) {
            ++n;
            set.resize(n);
            column.resize(n);
        }
        EXPECT_EQ(set.capacity, st.capacity);
        EXPECT_EQ(column.cells.capacity, st.capacity);
    }
}

// Growth moves every slot of the old capacity, also those past the count.
TEST(ResultSet, GrowthKeepsColumnsBeyondTheCount) {
    result_set set;
    set.resize(2);  // capacity 4
    set[0].name.assign("a");
    set[1].name.assign("b");
    set[1].type = orin::desc_of(orin::element_type::u16);
    set[1].resize(1);
    orin::set_cell_text(set[1].cells[0], "kept", 4);
    set.resize(1);
    // 5 exceeds capacity 4, so the array grows to 2 * 5 = 10 and must carry over column 1 even
    // though the count had dropped to 1.
    set.resize(5);  // grows to 10
    EXPECT_EQ(set.capacity, 10u);
    EXPECT_EQ(set[0].name.view(), "a");
    EXPECT_EQ(set[1].name.view(), "b");
    EXPECT_EQ(set[1].type, orin::desc_of(orin::element_type::u16));
    EXPECT_EQ(orin::cell_text(set[1].cells[0]), "kept");
    EXPECT_EQ(set[4].type, orin::unset_column_type);
}

TEST(ResultSet, DestroyOfNeverGrownSetAndOfFilledSet) {
    result_set empty;
    empty.destroy();
    EXPECT_EQ(empty.columns, nullptr);

    result_set set;
    set.resize(3);
    set[2].resize(4);
    orin::set_cell_text(set[2].cells[3], "text", 4);
    set.destroy();
    EXPECT_EQ(set.columns, nullptr);
    EXPECT_EQ(set.count, 0u);
    EXPECT_EQ(set.capacity, 0u);
    set.resize(1);  // usable again
    EXPECT_EQ(set.capacity, 2u);
}

TEST(ResultSet, MoveHandsTheColumnsOver) {
    result_set a;
    a.resize(1);
    a[0].name.assign("n");
    result_set b(std::move(a));
    EXPECT_EQ(a.columns, nullptr);
    EXPECT_EQ(b[0].name.view(), "n");
    result_set c;
    c.resize(3);
    c = std::move(b);
    EXPECT_EQ(c.count, 1u);
    EXPECT_EQ(c[0].name.view(), "n");
}

// The array that growing an empty set or column to one element makes
// (capacity 2) lies inside its owner: one column grown row by row to two
// rows needs no allocation, and the first growth past it allocates (and
// fails cleanly).
TEST(ResultSet, OneColumnOfTwoRowsAllocatesNothing) {
    result_set set;
    vyr_test::fail_allocations_from(1);
    // From here on allocations are made to fail, so any heap use during this growth would show up.
    set.resize(1);
    set[0].resize(1);
    set[0].resize(2);
    orin::set_cell_value(set[0].cells[1], std::int64_t{-5});
    // stop_failing_allocations gives false here and true below, where growth did reach the
    // allocator, so growing to one column of two rows used none.
    EXPECT_FALSE(vyr_test::stop_failing_allocations());
    EXPECT_EQ(set.capacity, 2u);
    EXPECT_EQ(set[0].cells.capacity, 2u);

    vyr_test::fail_allocations_from(1);
    // Growing past capacity 2 needs the heap, so both resizes throw bad_alloc and leave the count,
    // the rows and the cell value as they were.
    EXPECT_THROW(set[0].resize(3), std::bad_alloc);
    EXPECT_THROW(set.resize(3), std::bad_alloc);
    EXPECT_TRUE(vyr_test::stop_failing_allocations());
    EXPECT_EQ(set.count, 1u);
    EXPECT_EQ(set[0].row_count(), 2u);
    EXPECT_EQ(orin::cell_value<std::int64_t>(set[0].cells[1]), -5);
}

// Growing out of the inner arrays moves every slot to the heap array, text
// included, and leaves nothing behind that a release would free twice.
TEST(ResultSet, GrowthOutOfTheInnerArraysKeepsEverySlot) {
    result_set set;
    set.resize(1);
    set[0].name.assign("first");
    set[0].resize(1);
    set[0].resize(2);
    orin::set_cell_text(set[0].cells[0], "row0", 4);
    orin::set_cell_value(set[0].cells[1], std::uint16_t{7});
    // Five rows exceed the inner capacity of 2, so the cells move to a heap array of 10; three
    // columns then move the set to a heap array of 6.
    set[0].resize(5);
    set.resize(3);
    EXPECT_EQ(set.capacity, 6u);
    EXPECT_EQ(set[0].cells.capacity, 10u);
    EXPECT_EQ(set[0].name.view(), "first");
    EXPECT_EQ(orin::cell_text(set[0].cells[0]), "row0");
    EXPECT_EQ(orin::cell_value<std::uint16_t>(set[0].cells[1]), 7);
    EXPECT_EQ(set[2].type, orin::unset_column_type);
}

// A set released and grown again gets new empty columns and rows, not the
// ones its inner arrays held before.
TEST(ResultSet, RegrownInnerArraysStartEmpty) {
    result_set set;
    set.resize(1);
    set[0].name.assign("old");
    set[0].type = orin::desc_of(orin::element_type::u32);
    set[0].resize(1);
    orin::set_cell_value(set[0].cells[0], std::uint32_t{0xFFFFFFFF});
    // destroy releases the heap and inner parts; the next resize must start from default columns,
    // not the old name, type and value.
    set.destroy();
    set.resize(1);
    EXPECT_TRUE(set[0].name.is_empty());
    EXPECT_EQ(set[0].type, orin::unset_column_type);
    EXPECT_EQ(set[0].row_count(), 0u);
    set[0].resize(1);
    const result_cell empty;
    // The whole value area is compared with a default cell, so any leftover byte of 0xFFFFFFFF
    // would show.
    EXPECT_EQ(std::memcmp(set[0].cells[0].value, empty.value, result_cell::value_bytes), 0);
}

// Moves and copies of sets and columns whose arrays are inner: the target
// holds its own arrays, which outlive the source.
TEST(ResultSet, MovesAndCopiesOfInnerArraysAreTheTargetsOwn) {
    auto filled = [] {
        auto set = std::make_unique<result_set>();
        set->resize(1);
        (*set)[0].name.assign("n");
        (*set)[0].resize(1);
        orin::set_cell_text((*set)[0].cells[0], "text", 4);
        return set;
    };
    // The source lives on the heap and is freed before use, so moved must read only storage it
    // owns.
    auto source = filled();
    result_set moved(std::move(*source));
    source.reset();
    EXPECT_EQ(moved[0].name.view(), "n");
    EXPECT_EQ(orin::cell_text(moved[0].cells[0]), "text");

    result_set assigned;
    assigned.resize(1);
    assigned = std::move(moved);
    // A moved-from set is left with no columns array.
    EXPECT_EQ(moved.columns, nullptr);
    EXPECT_EQ(orin::cell_text(assigned[0].cells[0]), "text");

    // The copy gets its own inner array of capacity 2 and its own text, so destroying assigned
    // leaves it readable.
    result_column copy = assigned[0];
    assigned.destroy();
    EXPECT_EQ(copy.cells.capacity, 2u);
    EXPECT_EQ(orin::cell_text(copy.cells[0]), "text");
    result_column moved_column(std::move(copy));
    EXPECT_EQ(copy.cells.data, nullptr);
    EXPECT_EQ(orin::cell_text(moved_column.cells[0]), "text");
}

TEST(ResultCell, AssignCopiesTheText) {
    result_cell source;
    orin::set_cell_text(source, "hello", 5);
    result_cell copy;
    orin::set_cell_value(copy, std::uint8_t{7});
    // assign copies the text into the target and drops the target's earlier number; value[0] is 0
    // afterwards.
    copy.assign(source);
    source.destroy();
    EXPECT_EQ(source.text, nullptr);
    EXPECT_EQ(source.text_length, 0);
    EXPECT_EQ(orin::cell_text(copy), "hello");
    EXPECT_EQ(copy.value[0], 0);

    result_cell number;
    orin::set_cell_value(number, std::int16_t{-2});
    // Assigning a number drops the text the copy held.
    copy.assign(number);
    EXPECT_EQ(copy.text, nullptr);
    EXPECT_EQ(orin::cell_value<std::int16_t>(copy), -2);
}

TEST(ResultCell, DestroyClearsTextAndFirstValueByte) {
    result_cell cell;
    orin::set_cell_value(cell, std::uint32_t{0x01020304});
    cell.destroy();
    // destroy zeroes only the first value byte: value[1] keeps 0x03, the byte it held after
    // 0x01020304 was stored.
    EXPECT_EQ(cell.value[0], 0);
    EXPECT_EQ(cell.value[1], 0x03);
}

TEST(ResultColumn, DestroyReleasesCellsAndName) {
    result_column column;
    column.name.assign("vkey");
    column.resize(3);
    orin::set_cell_text(column.cells[0], "abc", 3);
    column.destroy();
    EXPECT_EQ(column.cells.data, nullptr);
    EXPECT_EQ(column.row_count(), 0u);
    EXPECT_EQ(column.name.data, nullptr);
}

}  // namespace
