/*
 * Checks the column encoding in wire_column.h against pinned bytes, predicted sizes and decoding.
 * Small helpers build result_columns, fill their cells through the core setters and encode them.
 * Each test then compares the exact bytes, compares the size with wire_column_bytes, or feeds the
 * bytes back through decode_wire_column with a byte_reader. The decoding cases cover round trips
 * at type boundaries, names cut to max_wire_name_bytes, every truncated prefix, and value counts
 * too large for the bytes that follow.
 */
#include "wire/wire_column.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/cell_value.h"
#include "tests/support/test_keys.h"

namespace {

using orin::byte_buffer;
using orin::byte_reader;
using orin::element_type;
using orin::result_cell;
using orin::result_column;

// Cuts each integer to its low eight bits, so expected encodings can be written as number lists
// with characters mixed in.
byte_buffer bytes_of(std::initializer_list<int> values) {
    byte_buffer out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

void append_text(byte_buffer& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

result_column column_of(const std::string& name, element_type type) {
    result_column column;
    column.name.assign(name.c_str());
    column.type = orin::desc_of(type);
    return column;
}

// T picks the set_cell_value overload, so a literal needs its type spelled out, as in
// add_value<std::uint64_t>(vkey, 5).
template <typename T>
void add_value(result_column& column, const T& value) {
    result_cell cell;
    orin::set_cell_value(cell, value);
    column.cells.push_back(cell);
}

void add_text(result_column& column, const std::string& text) {
    result_cell cell;
    orin::set_cell_text(cell, text.data(), text.size());
    column.cells.push_back(cell);
}

byte_buffer encoded(const result_column& column) {
    byte_buffer out;
    orin::wire::encode_wire_column(column, out);
    return out;
}

TEST(WireColumn, PinsTheBytesOfAU64ColumnAndOfStrings) {
    result_column vkey = column_of("vkey", element_type::u64);
    add_value<std::uint64_t>(vkey, 5);
    // The name length 4 as a little-endian u16, then the four name bytes.
    byte_buffer expected = bytes_of({4, 0});
    append_text(expected, "vkey");
    // Type bytes 3 1 0 (size code, sign class, value class), the row count 1 as a little-endian
    // u64, then 5 in eight bytes, lowest first: 2 + 4 + 3 + 8 + 8 = 25 bytes.
    const byte_buffer rest = bytes_of({3, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0});
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(encoded(vkey), expected);

    result_column texts = column_of("", element_type::string);
    add_text(texts, "ab");
    add_text(texts, "");
    // Empty name 00 00, type 4 2 2 where value class 2 marks strings, count 2, then each string as
    // a u16 length and its bytes: 02 00 'a' 'b', then 00 00; 19 bytes in all.
    EXPECT_EQ(encoded(texts), bytes_of({0, 0, 4, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 'a', 'b', 0, 0}));
}

TEST(WireColumn, ValueWidthsFollowTheTypeTable) {
    const orin::date d(2024, 2, 29);
    const orin::time t(23, 59, 58, 999999999);
    struct width_case {
        element_type type;
        std::uint64_t bytes;
    };
    const width_case cases[] = {
        {element_type::i08, 1},   {element_type::u16, 2},   {element_type::i32, 4},  {element_type::u64, 8},
        {element_type::float32, 4}, {element_type::float64, 8}, {element_type::date, 4}, {element_type::time, 7},
        {element_type::datetime, 11},
    };
    for (const width_case& c : cases) {
        SCOPED_TRACE(std::string(orin::element_type_name(c.type)));
        result_column column = column_of("c", c.type);
        column.resize(3);
        // Each row costs the type's full width even though no cell was set: for i32, 2 + 1 + 3 + 8
        // + 3 * 4 = 26 bytes.
        EXPECT_EQ(encoded(column).size(), 2 + 1 + 3 + 8 + 3 * c.bytes);
        EXPECT_EQ(orin::wire::wire_column_bytes(column), 2 + 1 + 3 + 8 + 3 * c.bytes);
    }
    // A time travels as the cell's bytes 4..10, a date as 0..3.
    result_column times = column_of("", element_type::time);
    add_value(times, t);
    // Hour 23, minute 59, second 58, then 999999999 as a little-endian u32, behind type bytes 5 2
    // 4.
    EXPECT_EQ(encoded(times), bytes_of({0, 0, 5, 2, 4, 1, 0, 0, 0, 0, 0, 0, 0, 23, 59, 58, 0xff, 0xc9, 0x9a, 0x3b}));
    result_column dates = column_of("", element_type::date);
    add_value(dates, d);
    // The year 2024 as the little-endian u16 e8 07, then month and day, behind type bytes 5 2 3.
    EXPECT_EQ(encoded(dates), bytes_of({0, 0, 5, 2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0xe8, 0x07, 2, 29}));
}

// Value class 9 has no entry in the place table, so its values take no bytes and the encoding ends
// at the count.
TEST(WireColumn, ValuesOfAnUnknownClassTakeNoBytes) {
    result_column column;
    column.type = orin::type_desc{3, 2, 9};
    column.resize(4);
    EXPECT_EQ(encoded(column), bytes_of({0, 0, 3, 2, 9, 4, 0, 0, 0, 0, 0, 0, 0}));
    byte_buffer bytes = encoded(column);
    bytes.insert(bytes.end(), 4, 0);  // each such value is charged one byte of what is left
    byte_reader in(bytes);
    result_column back;
    // With the padding, 4 > 4 / 1 is false and decoding passes; the padding stays unread because
    // each value reads zero bytes.
    ASSERT_TRUE(orin::wire::decode_wire_column(back, in).ok());
    EXPECT_EQ(back.row_count(), 4u);
}

// Encodes then decodes; the cells must come back byte for byte.
void expect_round_trip(const result_column& column) {
    const byte_buffer bytes = encoded(column);
    EXPECT_EQ(bytes.size(), orin::wire::wire_column_bytes(column));
    byte_reader in(bytes);
    result_column back;
    ASSERT_TRUE(orin::wire::decode_wire_column(back, in).ok());
    // The decoder must stop exactly where the encoder's bytes end.
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back.name.view(), column.name.view());
    EXPECT_EQ(back.type, column.type);
    ASSERT_EQ(back.row_count(), column.row_count());
    for (std::uint64_t row = 0; row < column.row_count(); ++row) {
        SCOPED_TRACE(row);
        // memcmp compares bits, so NaN and -0.0 must come back as the same bit patterns, which ==
        // on floats could not show.
        EXPECT_EQ(std::memcmp(back.cells[row].value, column.cells[row].value, result_cell::value_bytes), 0);
        EXPECT_EQ(orin::cell_text(back.cells[row]), orin::cell_text(column.cells[row]));
    }
}

// The last row is max / 2 + 1: 128, the top bit alone, for u8, and 64 for i8.
template <typename T>
result_column integer_column() {
    result_column column = column_of("n", orin::element_type_for<T>());
    add_value<T>(column, 0);
    add_value<T>(column, 1);
    add_value<T>(column, std::numeric_limits<T>::max());
    add_value<T>(column, std::numeric_limits<T>::min());
    add_value<T>(column, static_cast<T>(std::numeric_limits<T>::max() / 2 + 1));
    return column;
}

TEST(WireColumn, EveryElementTypeRoundTripsAtItsBoundaries) {
    std::vector<result_column> columns = {integer_column<std::int8_t>(),   integer_column<std::int16_t>(),
                                          integer_column<std::int32_t>(),  integer_column<std::int64_t>(),
                                          integer_column<std::uint8_t>(),  integer_column<std::uint16_t>(),
                                          integer_column<std::uint32_t>(), integer_column<std::uint64_t>()};
    result_column floats = column_of("f", element_type::float32);
    for (float f : {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::denorm_min()}) {
        add_value(floats, f);
    }
    result_column doubles = column_of("d", element_type::float64);
    for (double d : {0.0, -0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min()}) {
        add_value(doubles, d);
    }
    std::mt19937_64 rng(vyr_test::default_seed);
    // The seed is traced so a failing run of random name and text bytes can be rebuilt.
    SCOPED_TRACE(vyr_test::default_seed);
    result_column strings = column_of(vyr_test::random_bytes(rng, 300), element_type::string);
    add_text(strings, "");
    add_text(strings, std::string(1, '\0'));
    add_text(strings, vyr_test::random_bytes(rng, 1000));
    // 65535 is the longest text a u16 length can carry; the single NUL above shows that the
    // length, not a terminator, ends a text.
    add_text(strings, std::string(65535, '\xff'));
    result_column dates = column_of("date", element_type::date);
    add_value(dates, orin::date(1, 1, 1));
    add_value(dates, orin::date(9999, 12, 31));
    result_column times = column_of("time", element_type::time);
    add_value(times, orin::time(0, 0, 0, 0));
    add_value(times, orin::time(23, 59, 59, 999999999));
    result_column stamps = column_of("datetime", element_type::datetime);
    add_value(stamps, orin::date_time(orin::date(2020, 10, 16), orin::time(17, 34, 36, 5)));
    columns.push_back(floats);
    columns.push_back(doubles);
    columns.push_back(strings);
    columns.push_back(dates);
    columns.push_back(times);
    columns.push_back(stamps);
    // No rows: the encoding is only the header with count 0.
    columns.push_back(column_of("empty", element_type::i32));
    for (const result_column& column : columns) {
        SCOPED_TRACE(std::string(orin::type_desc_name(column.type)));
        expect_round_trip(column);
    }
}

TEST(WireColumn, ANameLongerThanItsLengthFieldIsCut) {
    // 70000 does not fit the u16 name length, so only max_wire_name_bytes of the name is written,
    // and wire_column_bytes counts the same cut.
    result_column column = column_of(std::string(70000, 'n'), element_type::u08);
    add_value<std::uint8_t>(column, 7);
    const byte_buffer bytes = encoded(column);
    EXPECT_EQ(bytes.size(), orin::wire::wire_column_bytes(column));
    byte_reader in(bytes);
    result_column back;
    ASSERT_TRUE(orin::wire::decode_wire_column(back, in).ok());
    EXPECT_EQ(back.name.size, orin::wire::max_wire_name_bytes);
    ASSERT_EQ(back.row_count(), 1u);
    EXPECT_EQ(orin::cell_value<std::uint8_t>(back.cells[0]), 7);
}

TEST(WireColumn, EveryTruncatedPrefixIsRefused) {
    result_column column = column_of("mixed", element_type::string);
    add_text(column, "first");
    add_text(column, "");
    add_text(column, "third value");
    const byte_buffer whole = encoded(column);
    // The whole encoding is 40 bytes: an 18-byte header with the 5-byte name, then 7, 2 and 13
    // bytes for the three strings; every shorter prefix must fail.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        byte_reader in(whole.data(), n);
        result_column back;
        EXPECT_FALSE(orin::wire::decode_wire_column(back, in).ok());
        // Whether decoding failed before the cells were made or after, the column ends up with no
        // rows.
        EXPECT_EQ(back.row_count(), 0u);
    }
}

TEST(WireColumn, AHostileValueCountIsRefusedBeforeAnyCellIsMade) {
    struct count_case {
        const char* name;
        orin::type_desc type;
        std::uint64_t count;
        std::size_t bytes_behind;
    };
    // Each count exceeds the bytes behind it divided by the least bytes per value: 16 / 8 = 2 for
    // u64, 8 / 2 = 4 for strings, 100 / 1 for class 7, whose values take no bytes.
    const count_case cases[] = {
        {"u64 values", orin::desc_of(element_type::u64), std::numeric_limits<std::uint64_t>::max(), 16},
        {"one value too many", orin::desc_of(element_type::u64), 3, 16},
        {"strings", orin::desc_of(element_type::string), 1ull << 62, 8},
        {"values without bytes", orin::type_desc{0, 0, 7}, 1ull << 60, 100},
    };
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.name);
        byte_buffer bytes = bytes_of({0, 0, c.type.size_code, c.type.sign_class, c.type.value_class});
        orin::put_u64(bytes, c.count);
        bytes.insert(bytes.end(), c.bytes_behind, 0);
        byte_reader in(bytes);
        result_column back;
        const orin::wire::decode_status status = orin::wire::decode_wire_column(back, in);
        ASSERT_FALSE(status.ok());
        EXPECT_STREQ(status.problem, "wire column: value count exceeds the bytes left");
        // Capacity 0 shows the refusal came before any cell storage was allocated.
        EXPECT_EQ(back.cells.capacity, 0u);
    }
}

}  // namespace
