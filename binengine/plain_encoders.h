// The word form of binary commands: "create map i32 string", "get 3 first",
// "ins 3 7 hello". Words are recognised by a few of their characters
// (binengine/word_tries.h); parameter types are not written but taken from
// the container the command names, so encoding reads the database.
//
// Words, by command (K = the container's key type, V = its value type,
// n = u64, i08 = type 0; an absent word gives an absent parameter):
//   get|set|del vkey operation w3 w4 [w5]   parameters by the operation's
//                          class (binengine/code_tables.h); set refuses the
//                          classes none_count, key_query and handle; del
//                          those and mapped_key
//   ins vkey w2 w3 w4      w2 beginning with f (first), l (last), p (ptr_at)
//                          or n (nth) names the operation, anything else is
//                          the key of a plain insert: so a key or value that
//                          begins with one of those letters cannot be
//                          inserted by the word form
//   kvs [vkey]   erase vkey   restore path   backup path   clear
//   create kind type [type2]   (maxcount 0: no hash slot count here)
// The vkey is read by parse_u64 with base 0 (0x10, 0b10 and 010 work).
// Pure functions apart from the type lookups; the caller holds the database
// lock shared while encoding and releases it before the record runs.
#pragma once

#include <cstdint>
#include <string>

#include "binengine/binary_command_format.h"

namespace orin::db::nosql {

// The element type codes a container's header records.
struct container_types {
    std::uint8_t key = no_type_code;
    std::uint8_t value = no_type_code;
};

// What the word form reads of a database: the types of the container at a
// vkey. The binary database implements it.
class container_type_lookup {
public:
    virtual ~container_type_lookup() = default;
    // false: the vkey is not below the slot count or holds no container.
    virtual bool types_at(std::uint64_t vkey, container_types& out) const = 0;
};

// Splits one word-form line and builds its record into `record`
// (overwritten). false (record empty): the line does not split, its first
// word is no command, a required word is missing, an operation, kind or
// type word is not recognised, an operation is not offered by the command,
// a needed type cannot be read from the database, or a parameter cannot be
// encoded (a string or path over 65,535 bytes).
// requires: text points to `length` readable bytes (may be null when 0).
bool encode_plain_command(const container_type_lookup& db, const char* text, std::uint64_t length,
                          std::string& record);

}  // namespace orin::db::nosql
