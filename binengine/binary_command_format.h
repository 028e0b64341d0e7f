// The binary command record and its code tables. Every code below travels in
// records, hex texts and (contype, type codes) the binary database file:
// stored, never renumber.
//
// Record (all integers little-endian):
//   byte 0      command_code (0..9; 10 and above name no command)
//   bytes 1..   body, whose layout the code fixes:
//     get, del  u64 vkey, u8 cmd_type, at most 2 parameter fields
//     set       u64 vkey, u8 cmd_type, at most 3 parameter fields
//     ins       u64 vkey, u8 ins_cmd_type, at most 2 parameter fields
//     kvs       empty (every container) or u64 vkey (one container)
//     erase     u64 vkey
//     restore,  u16 path length n, then n path bytes (no terminator)
//     backup
//     clear     empty
//     create    u8 contype, u8 key type_code, u8 value type_code, u64 maxcount
// Parameter field: u16 byte length L, then L value bytes. A field of length
// 0 ends the list (in ins only from the second field on); a list holding its
// most fields carries no closing zero field.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orin::db::nosql {

enum class command_code : std::uint8_t {
    get = 0,
    set = 1,
    kvs = 2,
    ins = 3,
    del = 4,
    erase = 5,
    restore = 6,
    backup = 7,
    clear = 8,
    create = 9,
};
inline constexpr int command_code_count = 10;

// Container kinds of the binary engine (not the text engine's order).
enum class contype : std::uint8_t {
    trie = 0,
    vector = 1,
    stack = 2,
    queue = 3,
    deque = 4,
    heap = 5,
    set = 6,
    map = 7,
    list = 8,
    multiset = 9,
    multimap = 10,
    hashtable = 11,
    hashmap = 12,
};
inline constexpr int contype_count = 13;

// Element types of the binary engine (not the order of core's element_type).
enum class type_code : std::uint8_t {
    i08 = 0,
    u08 = 1,
    i16 = 2,
    u16 = 3,
    i32 = 4,
    u32 = 5,
    i64 = 6,
    u64 = 7,
    float32 = 8,  // "float"
    float64 = 9,  // "double"
    string = 10,
    date = 11,
    time = 12,
    datetime = 13,
};
inline constexpr int type_code_count = 14;
// The code a descriptor with no element type turns into.
inline constexpr std::uint8_t no_type_code = 255;

// Operations of get, set and del.
enum class cmd_type : std::uint8_t {
    all = 0,
    contain = 1,
    count = 2,
    eq = 3,
    first = 4,
    first_k = 5,
    ge = 6,
    gt = 7,
    idx_of = 8,
    last = 9,
    last_k = 10,
    le = 11,
    lege = 12,
    legt = 13,
    lt = 14,
    ltge = 15,
    ltgt = 16,
    max = 17,
    max_k = 18,
    min = 19,
    min_k = 20,
    nth = 21,
    ptr_at = 22,
    ptr_next = 23,
    ptr_of = 24,
    ptr_prev = 25,
    range = 26,
    rank = 27,
    ucontain = 28,
    value_of = 29,
};
inline constexpr int cmd_type_count = 30;

// Operations of ins.
enum class ins_cmd_type : std::uint8_t {
    plain = 0,   // p1 key, p2 mapped value (map kinds only)
    first = 1,   // p1 value
    last = 2,    // p1 value
    ptr_at = 3,  // p1 u64 list handle, p2 value
    nth = 4,     // p1 u64 position, p2 value
};
inline constexpr int ins_cmd_type_count = 5;

// Body offsets of get, set, ins and del.
inline constexpr std::size_t body_cmd_type_offset = 8;
inline constexpr std::size_t body_params_offset = 9;
// Body sizes of the fixed-layout commands.
inline constexpr std::size_t vkey_body_bytes = 8;
inline constexpr std::size_t create_body_bytes = 11;
// The most value bytes one parameter field (or a path) can carry.
inline constexpr std::size_t max_field_bytes = 65535;
// The most parameter fields a body carries.
inline constexpr int max_set_params = 3;
inline constexpr int max_params = 2;

}  // namespace orin::db::nosql
