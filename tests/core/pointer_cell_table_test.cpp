/*
 * Tests a table of slot_count slots whose cells hold pointers the table does not own. try_create
 * allocates the slot array, set and get accept only indices below slot_count, and cell_count
 * counts occupied cells. destroy releases the array without touching the pointed-to objects.
 */
#include "core/pointer_cell_table.h"

#include <gtest/gtest.h>

namespace {

TEST(PointerCellTable, DestroyOfTableWithoutArrayDoesNothing) {
    orin::pointer_cell_table<int> table;
    table.destroy();
    EXPECT_EQ(table.slots, nullptr);
    EXPECT_EQ(table.slot_count, 0u);
}

TEST(PointerCellTable, CellsHoldPointersTheTableDoesNotOwn) {
    int a = 1, b = 2;
    orin::pointer_cell_table<int> table;
    ASSERT_TRUE(table.try_create(8));
    EXPECT_EQ(table.get(0), nullptr);
    EXPECT_TRUE(table.set(3, &a));
    EXPECT_TRUE(table.set(7, &b));
    // Index 8 equals slot_count, the first index out of range, so set refuses it and get gives
    // null, as it does for UINT64_MAX.
    EXPECT_FALSE(table.set(8, &b));
    EXPECT_EQ(table.get(3), &a);
    EXPECT_EQ(table.get(7), &b);
    EXPECT_EQ(table.get(8), nullptr);
    EXPECT_EQ(table.get(UINT64_MAX), nullptr);
    EXPECT_TRUE(table.set(3, &b));
    EXPECT_EQ(table.get(3), &b);
    EXPECT_EQ(table.cell_count, 2u);  // an overwrite keeps its cell
    table.clear(3);
    EXPECT_EQ(table.slots[3], nullptr);
    EXPECT_EQ(table.get(3), nullptr);
    EXPECT_EQ(table.cell_count, 1u);
    table.clear(99);
    table.destroy();  // frees the cell in the last slot (leak checks see a miss)
    EXPECT_EQ(table.cell_count, 0u);
    EXPECT_EQ(table.slots, nullptr);
    // a and b keep their values after destroy, so the table never wrote through the pointers it
    // held.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(PointerCellTable, ImpossibleSizeIsRefused) {
    orin::pointer_cell_table<int> table;
    ASSERT_TRUE(table.try_create(4));
    // A failed try_create leaves the existing table in place with its 4 slots.
    EXPECT_FALSE(table.try_create(UINT64_MAX));
    EXPECT_EQ(table.slot_count, 4u);
    ASSERT_NE(table.slots, nullptr);
}

}  // namespace
