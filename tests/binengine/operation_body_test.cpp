/*
 * Checks read_operation_body, which splits the bytes after a record's code into an eight-byte
 * little-endian vkey, a one-byte cmd_type and parameter places. Each place holds a two-byte
 * little-endian length and that many bytes. Table cases are written as hex and decoded with
 * decode_hex_command. A second test reads back a record from encode_set and every cut of it, so
 * reader and encoder stay in step.
 */
#include "binengine/operation_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binengine/command_encoders.h"
#include "binengine/hex_text.h"

namespace {

using namespace orin::db::nosql;

// The body of a hex record (the bytes after its code).
std::vector<std::uint8_t> body_of(const std::string& hex) {
    std::string record;
    // Code 00 is put in front so that decode_hex_command accepts the text as a get, and it is
    // dropped again after decoding.
    EXPECT_TRUE(decode_hex_command("00" + hex, record)) << hex;
    return {record.begin() + 1, record.end()};
}

// An empty but present place gives an empty string, so absent and empty places stay apart.
std::string param_bytes(const param_view& p) {
    return p.is_present() ? std::string(reinterpret_cast<const char*>(p.bytes), p.length) : "<absent>";
}

struct body_case {
    const char* name;
    command_code code;
    std::string body_hex;
    bool reads;
    std::vector<std::string> params;  // the three places, "<absent>" for none
};

// Get fills two places and set three, and any later field is left unread. A zero length ends the
// list, except as ins's first field, which reads as an empty value. A length cut to one byte ends
// the list quietly. A value shorter than its length refuses the whole body, as does a body with no
// cmd_type.
const body_case body_cases[] = {
    {"no field at all", command_code::get, "0500000000000000 03", true, {"<absent>", "<absent>", "<absent>"}},
    {"zero field", command_code::get, "0500000000000000 03 0000", true, {"<absent>", "<absent>", "<absent>"}},
    {"one field", command_code::get, "0500000000000000 03 0200 6869 0000", true, {"hi", "<absent>", "<absent>"}},
    {"two fields fill get", command_code::get, "0500000000000000 03 0100 61 0100 62 0100 63", true,
     {"a", "b", "<absent>"}},
    {"three fields fill set", command_code::set, "0500000000000000 03 0100 61 0100 62 0100 63", true,
     {"a", "b", "c"}},
    {"zero first field ends the list", command_code::del, "0500000000000000 03 0000 0100 62", true,
     {"<absent>", "<absent>", "<absent>"}},
    {"ins takes an empty first field", command_code::ins, "0500000000000000 00 0000 0100 62", true,
     {"", "b", "<absent>"}},
    {"cut length field ends the list", command_code::get, "0500000000000000 03 0100 61 01", true,
     {"a", "<absent>", "<absent>"}},
    {"value past the end is refused", command_code::get, "0500000000000000 03 0400 6162", false, {}},
    {"second value past the end is refused", command_code::set, "0500000000000000 03 0100 61 0300 6263", false, {}},
    {"eight bytes are too short", command_code::get, "0500000000000000", false, {}},
};

TEST(ReadOperationBody, Cases) {
    for (const body_case& c : body_cases) {
        SCOPED_TRACE(c.name);
        std::string compact_hex;
        for (const char ch : c.body_hex) {
            if (ch != ' ') compact_hex.push_back(ch);
        }
        const std::vector<std::uint8_t> body = body_of(compact_hex);
        operation_body out;
        // A refused body leaves nothing to check in out.
        ASSERT_EQ(read_operation_body(c.code, body.data(), body.size(), out), c.reads);
        if (!c.reads) continue;
        EXPECT_EQ(out.vkey, 5u);
        for (std::size_t i = 0; i < out.params.size(); ++i) EXPECT_EQ(param_bytes(out.params[i]), c.params[i]) << i;
    }
}

TEST(ReadOperationBody, ReadsBackWhatTheEncodersWrite) {
    std::string record;
    // Type 4 writes -1 as four 0xff bytes and 2 as 02000000, and type 10 writes the text as it is.
    ASSERT_TRUE(encode_set(12, 0xfffff, {4, "-1"}, {4, "2"}, {10, "new"}, false, record));
    operation_body out;
    // record[0] is the code byte, so the body starts one byte in.
    ASSERT_TRUE(read_operation_body(command_code::set, reinterpret_cast<const std::uint8_t*>(record.data()) + 1,
                                    record.size() - 1, out));
    EXPECT_EQ(out.vkey, 0xfffffu);
    EXPECT_EQ(out.cmd_type, 12);
    EXPECT_EQ(param_bytes(out.params[0]), std::string("\xff\xff\xff\xff", 4));
    EXPECT_EQ(param_bytes(out.params[1]), std::string("\x02\x00\x00\x00", 4));
    EXPECT_EQ(param_bytes(out.params[2]), "new");

    // Every cut of the record either reads (a cut at a field boundary ends
    // the list) or is refused; none reads past its end.
    for (std::size_t n = 0; n < record.size(); ++n) {
        // n runs from 0 to the full body length. The long cast gives the iterator offset a signed
        // type, and each present place of a cut that reads must end within the cut.
        const std::vector<std::uint8_t> cut(record.begin() + 1, record.begin() + 1 + static_cast<long>(n));
        operation_body part;
        if (read_operation_body(command_code::set, cut.data(), cut.size(), part)) {
            for (const param_view& p : part.params) {
                if (p.is_present()) {
                    EXPECT_LE(p.bytes + p.length, cut.data() + cut.size());
                }
            }
        }
    }
}

}  // namespace
