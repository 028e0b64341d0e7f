// The command handlers of the binary engine, one per command_code, and the
// one entry through which every record runs (bytes, hex text, numeric and
// word forms all end here).
//
// A handler takes the body of a record (the bytes after the code) with its
// length, takes the database lock in its command's mode (shared: get, set,
// ins, del, kvs, backup; exclusive: erase, create, clear; restore builds
// the new database without it and takes it exclusively only to swap it in)
// and holds it for its whole work; it appends its answer columns to `out`
// and answers true, or answers false with nothing written:
//   get, set, ins, del  body: u64 vkey, u8 operation code, parameter fields
//                       (binengine/operation_body.h); false for a body
//                       shorter than 9 bytes or a field running past it,
//                       else the operation dispatch's answer
//                       (binengine/op_dispatch.h); only get writes columns
//   kvs                 exactly 8 bytes: the container at that vkey; any
//                       other length: every container (bin_database::kvs_*)
//   erase               exactly 8 bytes: the vkey (bin_database::erase)
//   restore, backup     u16 path length n, then at least n path bytes (the
//                       path is exactly those n; later bytes are not read);
//                       no column (binengine/bin_database_file.h)
//   clear               any body (not read): every container destroyed; true
//   create              at least 11 bytes: u8 contype, u8 key type code,
//                       u8 value type code, u64 maxcount
//                       (binengine/create/create_table.h)
// A handler lets std::bad_alloc pass; run_binary_command catches it.
#pragma once

#include <array>
#include <cstdint>

#include "binengine/bin_database.h"
#include "binengine/binary_command_format.h"
#include "core/result_set.h"

namespace orin::db::nosql {

using command_handler = bool (*)(bin_database& db, const std::uint8_t* body, std::uint64_t length,
                                 result_set& out);

// By command_code.
extern const std::array<command_handler, command_code_count> command_handlers;

// Runs one record: byte 0 selects the handler, the rest is its body.
// false, with nothing in `out`: a null or empty record, a code of 10 or
// more, the handler's refusal, or memory that cannot be had (std::bad_alloc
// never leaves this call: every change leaves the database as it was when
// an allocation fails, and a part-built answer is dropped).
// requires: `out` is empty; `record` points to `length` readable bytes.
bool run_binary_command(bin_database& db, const std::uint8_t* record, std::uint64_t length, result_set& out);

}  // namespace orin::db::nosql
