/*
 * Pins the bytes of request, login, logout and status frames and checks that login payloads and ok
 * answers decode back. Each frame starts with a 4-byte length counting only the bytes after it;
 * the decoders take the payload without that field. An ok answer encodes a result_set of named,
 * typed columns, and the tests round-trip a small set, pin the encoding of an empty one, and check
 * refusals: an answer too long for its length field, unknown status bytes, truncated or padded
 * payloads and impossible column counts, each leaving its output empty or unchanged.
 */
#include "wire/frames.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cell_value.h"
#include "wire/login_payload.h"

namespace {

using orin::byte_buffer;
using orin::wire::answer_status;

// Turns a literal into bytes; the expected frames hold NUL bytes, so each literal is given an
// explicit length.
byte_buffer bytes_of(const std::string& text) { return byte_buffer(text.begin(), text.end()); }

TEST(Frames, PinTheBytesOfRequestLoginLogoutAndStatusFrames) {
    struct frame_case {
        const char* name;
        byte_buffer built;
        std::string expected;
    };
    // Runs one writer on a fresh buffer, so each table row holds a frame of its own.
    auto build = [](auto&& write) {
        byte_buffer out;
        write(out);
        return out;
    };
    // A request is the length field then the text, 3 for "kvs"; a login payload is user length,
    // user, password length, password, so "ann" and "pw" give 4+3+4+2 = 13 and an empty pair gives
    // 8; logout is only a length field of four 0xff bytes; status answers carry one byte, 0 for ok
    // and 1 for failed.
    const frame_case cases[] = {
        {"request", build([](byte_buffer& b) { orin::wire::put_request_frame(b, "kvs"); }),
         std::string("\x03\0\0\0kvs", 7)},
        {"empty request", build([](byte_buffer& b) { orin::wire::put_request_frame(b, ""); }),
         std::string(4, '\0')},
        {"empty login", build([](byte_buffer& b) { orin::wire::put_login_frame(b, "", ""); }),
         std::string("\x08\0\0\0\0\0\0\0\0\0\0\0", 12)},
        {"login", build([](byte_buffer& b) { orin::wire::put_login_frame(b, "ann", "pw"); }),
         std::string("\x0d\0\0\0\x03\0\0\0ann\x02\0\0\0pw", 17)},
        {"logout", build([](byte_buffer& b) { orin::wire::put_logout_frame(b); }), std::string(4, '\xff')},
        {"ok", build([](byte_buffer& b) { orin::wire::put_status_answer(b, answer_status::ok); }),
         std::string("\x01\0\0\0\0", 5)},
        {"failed", build([](byte_buffer& b) { orin::wire::put_status_answer(b, answer_status::failed); }),
         std::string("\x01\0\0\0\x01", 5)},
    };
    for (const frame_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.built, bytes_of(c.expected));
    }
}

TEST(Frames, LoginPayloadsSplitOnlyWhenTheirLengthsFit) {
    struct login_case {
        const char* name;
        std::string payload;
        bool ok;
        std::string user;
        std::string password;
    };
    // A payload splits only when both length fields and the bytes they announce fit: in "user
    // length past the end", 9 bytes follow the first field, so a user length of 9 leaves no room
    // for the password length. Bytes behind the password are ignored, 0xffffffff must fail rather
    // than wrap, and on failure both fields are expected to end empty.
    const login_case cases[] = {
        {"both empty", std::string(8, '\0'), true, "", ""},
        {"user and password", std::string("\x03\0\0\0ann\x02\0\0\0pw", 13), true, "ann", "pw"},
        {"bytes behind the password", std::string("\x01\0\0\0a\x01\0\0\0bXYZ", 13), true, "a", "b"},
        {"shorter than 4 bytes", std::string("\0\0\0", 3), false, "", ""},
        {"no password length", std::string("\x01\0\0\0a", 5), false, "", ""},
        {"user length past the end", std::string("\x09\0\0\0ann\x02\0\0\0pw", 13), false, "", ""},
        {"password length past the end", std::string("\x03\0\0\0ann\x03\0\0\0pw", 13), false, "", ""},
        {"huge user length", std::string("\xff\xff\xff\xff\0\0\0\0", 8), false, "", ""},
    };
    for (const login_case& c : cases) {
        SCOPED_TRACE(c.name);
        orin::wire::login_fields fields;
        const byte_buffer payload = bytes_of(c.payload);
        ASSERT_EQ(orin::wire::parse_login_payload(payload, fields), c.ok);
        EXPECT_EQ(fields.user, c.user);
        EXPECT_EQ(fields.password, c.password);
    }
}

// Two columns of two rows, u64 values 0 and 17 beside their hex texts "0x0" and "0x11", so one
// fixed-width column and one text column must both survive the round trip.
orin::result_set sample_set() {
    orin::result_set set;
    set.resize(2);
    set[0].name.assign("vkey");
    set[0].type = orin::desc_of(orin::element_type::u64);
    set[1].name.assign("vkey(hex)");
    set[1].type = orin::desc_of(orin::element_type::string);
    for (std::uint64_t v : {0ull, 17ull}) {
        orin::result_cell number;
        orin::set_cell_value<std::uint64_t>(number, v);
        set[0].cells.push_back(number);
        orin::result_cell text;
        const std::string hex = v == 0 ? "0x0" : "0x11";
        orin::set_cell_text(text, hex.data(), hex.size());
        set[1].cells.push_back(text);
    }
    return set;
}

TEST(Frames, AnOkAnswerDecodesToTheSameColumns) {
    const orin::result_set set = sample_set();
    byte_buffer frame;
    ASSERT_TRUE(orin::wire::put_ok_answer(frame, set));
    // The length field must equal the number of bytes that follow it.
    ASSERT_EQ(orin::decode_u32(frame.data()), frame.size() - 4);
    const std::span<const std::uint8_t> payload(frame.data() + 4, frame.size() - 4);
    answer_status status = answer_status::failed;
    // The status byte can be read on its own before the full decode, which reads the same payload
    // again from its start.
    ASSERT_TRUE(orin::wire::read_answer_status(payload, status));
    EXPECT_EQ(status, answer_status::ok);

    orin::result_set back;
    ASSERT_TRUE(orin::wire::decode_ok_answer(payload, back).ok());
    ASSERT_EQ(back.count, 2u);
    for (std::uint64_t c = 0; c < 2; ++c) {
        EXPECT_EQ(back[c].name.view(), set[c].name.view());
        EXPECT_EQ(back[c].type, set[c].type);
        ASSERT_EQ(back[c].row_count(), 2u);
    }
    EXPECT_EQ(orin::cell_value<std::uint64_t>(back[0].cells[1]), 17u);
    EXPECT_EQ(orin::cell_text(back[1].cells[1]), "0x11");
}

TEST(Frames, AnAnswerWithoutColumnsHasLengthNine) {
    const orin::result_set empty;
    byte_buffer frame;
    ASSERT_TRUE(orin::wire::put_ok_answer(frame, empty));
    // Nine is one status byte plus an 8-byte column count of zero, the same layout the huge_count
    // case below builds by hand.
    EXPECT_EQ(frame, bytes_of(std::string("\x09\0\0\0\0\0\0\0\0\0\0\0\0", 13)));
}

TEST(Frames, AnAnswerTooLongForItsLengthFieldIsRefusedWithoutEncoding) {
    orin::result_set set;
    set.resize(1);
    set[0].type = orin::desc_of(orin::element_type::u64);
    // 2^29 rows of 8 bytes are 4 GiB: only the row count is looked at before
    // the refusal, so the rows need not exist.
    set[0].cells.size = std::uint64_t{1} << 29;
    // The buffer starts with 7 so the test can see that a refused answer appends nothing.
    byte_buffer frame = {7};
    EXPECT_FALSE(orin::wire::put_ok_answer(frame, set));
    EXPECT_EQ(frame, byte_buffer{7});
    // Sets the row count back to 0, matching the rows that actually exist, before the set goes out
    // of scope.
    set[0].cells.size = 0;
}

TEST(Frames, AnswerStatusesOtherThanOkOrFailedAreRefused) {
    answer_status status = answer_status::ok;
    // An empty payload and a status byte of 2 are refused; only 0 and 1 are accepted.
    EXPECT_FALSE(orin::wire::read_answer_status({}, status));
    const byte_buffer two = {2};
    EXPECT_FALSE(orin::wire::read_answer_status(two, status));
    const byte_buffer failed = {1};
    ASSERT_TRUE(orin::wire::read_answer_status(failed, status));
    EXPECT_EQ(status, answer_status::failed);
}

TEST(Frames, MalformedOkAnswersAreRefusedAndLeaveNoColumns) {
    byte_buffer frame;
    ASSERT_TRUE(orin::wire::put_ok_answer(frame, sample_set()));
    const byte_buffer payload(frame.begin() + 4, frame.end());
    // Every truncated prefix of a valid payload, from 0 bytes up to one byte short, must be
    // refused and leave no columns.
    for (std::size_t n = 0; n < payload.size(); ++n) {
        SCOPED_TRACE(n);
        orin::result_set back;
        EXPECT_FALSE(orin::wire::decode_ok_answer(std::span(payload.data(), n), back).ok());
        EXPECT_EQ(back.count, 0u);
    }
    struct bad_case {
        const char* name;
        byte_buffer payload;
        const char* problem;
    };
    // trailing adds one byte behind a valid answer; huge_count is an ok status followed by a
    // column count of 2^64-1 with no bytes behind it.
    byte_buffer trailing = payload;
    trailing.push_back(0);
    byte_buffer huge_count = {0};
    orin::put_u64(huge_count, ~0ull);
    const bad_case cases[] = {
        {"failed status", {1}, "answer: status is not ok"},
        {"bytes behind the last column", trailing, "answer: bytes behind the last column"},
        {"column count beyond the bytes", huge_count, "answer: column count exceeds the bytes left"},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.name);
        orin::result_set back;
        const orin::wire::decode_status status = orin::wire::decode_ok_answer(c.payload, back);
        ASSERT_FALSE(status.ok());
        // The problem text is compared exactly, so any change to a decoder's message must be made
        // here too.
        EXPECT_STREQ(status.problem, c.problem);
        EXPECT_EQ(back.count, 0u);
    }
}

}  // namespace
