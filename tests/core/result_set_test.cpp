#include "core/result_set.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/cell_value.h"

namespace {

using orin::result_cell;
using orin::result_column;
using orin::result_set;

TEST(ResultSet, NewSetResizedToTwoThenOne) {
    result_set set;
    set.resize(2);
    EXPECT_EQ(set.count, 2u);
    EXPECT_EQ(set.capacity, 4u);
    for (std::uint64_t i = 0; i < set.count; ++i) {
        EXPECT_EQ(set[i].type, orin::unset_column_type);
        EXPECT_TRUE(set[i].name.is_empty());
        EXPECT_EQ(set[i].row_count(), 0u);
    }
    set[1].name.assign("second");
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

TEST(ResultCell, AssignCopiesTheText) {
    result_cell source;
    orin::set_cell_text(source, "hello", 5);
    result_cell copy;
    orin::set_cell_value(copy, std::uint8_t{7});
    copy.assign(source);
    source.destroy();
    EXPECT_EQ(source.text, nullptr);
    EXPECT_EQ(source.text_length, 0);
    EXPECT_EQ(orin::cell_text(copy), "hello");
    EXPECT_EQ(copy.value[0], 0);

    result_cell number;
    orin::set_cell_value(number, std::int16_t{-2});
    copy.assign(number);
    EXPECT_EQ(copy.text, nullptr);
    EXPECT_EQ(orin::cell_value<std::int16_t>(copy), -2);
}

TEST(ResultCell, DestroyClearsTextAndFirstValueByte) {
    result_cell cell;
    orin::set_cell_value(cell, std::uint32_t{0x01020304});
    cell.destroy();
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
