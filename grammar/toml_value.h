// The TOML document: tables of named values.  A table owns its values, a
// value owns its payload; strings are copied, so a document points to no
// byte of the input text or of the token tree.
//
// A key occurs at most once in a table: inserting never replaces.  Keys are
// single parts (no dots are interpreted); nested values are reached one
// level at a time.
#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/xstring.h"
#include "core/xvector.h"
#include "storage/avl_tree.h"

namespace orin::toml {

enum toml_type : std::uint32_t {
    toml_boolean = 1,
    toml_integer = 2,
    toml_float = 3,
    toml_offset_date_time = 4,
    toml_local_date_time = 5,
    toml_local_date = 6,
    toml_local_time = 7,
    toml_string = 8,
    toml_array = 9,
    toml_table_value = 10,
    toml_array_of_tables = 11,
};

struct toml_value;
struct toml_table;

// Values in text order; grows to 2n like every xvector.
using toml_value_list = orin::xvector<toml_value*>;

// Payload of type 4.
struct toml_offset_dt {
    orin::date date;
    orin::time time;
    std::uint8_t negative;  // 1 when the offset starts with "-"
    std::uint8_t offset_hours;
    std::uint8_t offset_minutes;
};

// Payload of type 5.
struct toml_local_dt {
    orin::date date;
    orin::time time;
};

// One value.  Payload by type: 1 one byte (1 true, 0 false); 2 std::int64_t;
// 3 double; 4 toml_offset_dt; 5 toml_local_dt; 6 orin::date; 7 orin::time;
// 8 orin::xstr; 9 and 11 toml_value_list (11: every element of type 10);
// 10 toml_table.
struct toml_value {
    void* payload;
    std::uint32_t type;
};

struct toml_table {
    toml_value_list values;  // insertion order
    orin::adt::avl_tree<orin::xstr, std::uint64_t, orin::adt::avl_keys::unique>
        name_index;  // key bytes to the value's position in `values`
};

// New values owning a fresh payload; the caller owns the value.
toml_value* make_toml_value(toml_type type);
toml_value* make_toml_table_value(toml_table* table);  // takes `table`

// The typed payload, or null when the value is null or of another type.
const std::uint8_t* toml_as_boolean(const toml_value* v);
const std::int64_t* toml_as_integer(const toml_value* v);
const double* toml_as_float(const toml_value* v);
const orin::xstr* toml_as_string(const toml_value* v);
const toml_table* toml_as_table(const toml_value* v);
// Arrays (type 9) and arrays of tables (type 11) alike.
const toml_value_list* toml_as_list(const toml_value* v);

// The value stored under the key, or null.
toml_value* toml_table_get(const toml_table* table, const char* key, std::uint64_t length);
toml_value* toml_table_get(const toml_table* table, const char* key);  // NUL-terminated
// True when the key is present.
bool toml_table_contains(const toml_table* table, const orin::xstr& key);
// Appends the value under the key and answers true; false when the key is
// present (table and value untouched; the caller keeps the value).
bool toml_table_insert(toml_table* table, const orin::xstr& key, toml_value* value);

// Free a table with every value below it, or one value with its payload.
// Nesting of any depth is freed without recursion.  Null is ignored.
void free_toml_table(toml_table* table);
void free_toml_value(toml_value* value);

}  // namespace orin::toml
