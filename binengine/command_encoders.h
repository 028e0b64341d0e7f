// The ten record encoders of the binary engine: each builds one command
// record (layout in binengine/binary_command_format.h) into out, which it
// overwrites, or that record's hex text when `hex` is set.
//
// Parameter lists: a parameter is present when its text is not empty, and a
// later one is written only when every earlier one was. get and del write at
// most 2 fields, set 3; a list shorter than its most gets one zero field
// (00 00) to close it. ins always writes field 1, also from an empty text
// (an empty string then gives a field of length 0 ahead of field 2).
// Integers are narrowed to their field without a range check (a cmd_type,
// contype or type code is one byte as given).
//
// The fallible encoders answer false, with out empty, when a written
// parameter's type code is above 13 or a string or path is longer than
// 65,535 bytes (the u16 length cannot hold it; the record is refused rather
// than stored cut). Pure functions; safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "binengine/param_encoders.h"

namespace orin::db::nosql {

// 00, vkey, cmd_type, list of at most 2.
bool encode_get(std::uint8_t cmd_type, std::uint64_t vkey, param_text p1, param_text p2, bool hex, std::string& out);
// 01, vkey, cmd_type, list of at most 3.
bool encode_set(std::uint8_t cmd_type, std::uint64_t vkey, param_text p1, param_text p2, param_text p3, bool hex,
                std::string& out);
// 02, and the vkey unless `all` is set.
void encode_kvs(std::uint64_t vkey, bool all, bool hex, std::string& out);
// 03, vkey, ins cmd_type, field 1 always, list of at most 2.
bool encode_ins(std::uint8_t cmd_type, std::uint64_t vkey, param_text p1, param_text p2, bool hex, std::string& out);
// 04, then as get.
bool encode_del(std::uint8_t cmd_type, std::uint64_t vkey, param_text p1, param_text p2, bool hex, std::string& out);
// 05, vkey.
void encode_erase(std::uint64_t vkey, bool hex, std::string& out);
// 06, u16 path length, path bytes.
bool encode_restore(std::string_view path, bool hex, std::string& out);
// 07, u16 path length, path bytes.
bool encode_backup(std::string_view path, bool hex, std::string& out);
// 08.
void encode_clear(bool hex, std::string& out);
// 09, contype, key type code, value type code, u64 maxcount.
void encode_create(std::uint8_t contype, std::uint8_t p1type, std::uint8_t p2type, std::uint64_t maxcount, bool hex,
                   std::string& out);

}  // namespace orin::db::nosql
