/*
 * Checks how frame_reader rebuilds frames, each a 32-bit length written by put_u32 followed by
 * that many payload bytes, from bytes appended in arbitrary pieces. The helpers build such frames,
 * feed strings into the reader and drain it by calling next and, after each frame, consume. The
 * tests cover order and wholeness across many ways of splitting one stream, a bound on held bytes,
 * telling a partial frame from an empty reader, logout and oversize verdicts read from the length
 * field alone, a cap changed while a frame waits, and clear.
 */
#include "wire/frame_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/le_codec.h"
#include "tests/support/test_keys.h"
#include "wire/wire_format.h"

namespace {

using orin::wire::frame_reader;
using state = orin::wire::frame_reader::state;

// Builds a frame with the same codec the reader decodes, so the tests depend on no other frame
// writer.
std::string framed(const std::string& payload) {
    orin::byte_buffer out;
    orin::put_u32(out, static_cast<std::uint32_t>(payload.size()));
    orin::put_bytes(out, payload.data(), payload.size());
    return std::string(out.begin(), out.end());
}

std::string as_text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

void feed(frame_reader& reader, const std::string& bytes) {
    reader.append(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Takes every whole frame at the front of the reader.
void drain(frame_reader& reader, std::vector<std::string>& got) {
    std::span<const std::uint8_t> payload;
    // consume drops the frame just returned, so the following next looks at the frame behind it.
    while (reader.next(payload) == state::frame) {
        got.push_back(as_text(payload));
        reader.consume();
    }
}

TEST(FrameReader, PipelinedFramesComeOutWholeAndInOrderWhateverThePieces) {
    std::mt19937_64 rng(vyr_test::default_seed);
    SCOPED_TRACE(vyr_test::default_seed);
    // The payloads include an empty frame, a lone NUL, a 70000-byte random payload that spans many
    // pieces, and 0xff bytes, which must not read as logout because logout is decided by the
    // length field only.
    std::vector<std::string> payloads = {"", "k", std::string(1, '\0'), "get 0 all",
                                         vyr_test::random_bytes(rng, 70000), "\xff\xff\xff"};
    std::string stream;
    for (const std::string& p : payloads) stream += framed(p);

    struct split {
        const char* name;
        std::size_t piece;  // 0: random pieces of 1..9 bytes
    };
    // Four cuts of the same stream: all at once, one byte per append, 32768-byte pieces that split
    // the large frame, and random pieces drawn from the seeded generator.
    const split splits[] = {{"whole", stream.size()}, {"one byte at a time", 1}, {"32 KiB", 32768},
                            {"random", 0}};
    for (const split& s : splits) {
        SCOPED_TRACE(s.name);
        frame_reader reader(orin::wire::default_max_command_bytes);
        std::vector<std::string> got;
        for (std::size_t at = 0; at < stream.size();) {
            // With piece 0, rng() % 9 gives 0..8, so each random piece is 1..9 bytes.
            const std::size_t piece = s.piece != 0 ? s.piece : 1 + rng() % 9;
            const std::size_t n = std::min(piece, stream.size() - at);
            feed(reader, stream.substr(at, n));
            at += n;
            // Draining after every append keeps at most one unfinished frame, 4 + 70000 bytes for
            // the largest, plus the piece just fed.
            drain(reader, got);
            // Never more than one frame's bytes plus the piece just appended.
            EXPECT_LE(reader.held_bytes(), 4 + 70000 + n);
        }
        EXPECT_EQ(got, payloads);
        EXPECT_EQ(reader.held_bytes(), 0u);
        EXPECT_FALSE(reader.holds_partial());
    }
}

TEST(FrameReader, TellsPartialFramesFromAnEmptyReader) {
    frame_reader reader(100);
    EXPECT_FALSE(reader.holds_partial());
    const std::string frame = framed("abc");
    // Every byte but the last leaves a partial frame, including the first three, which do not yet
    // complete the length field.
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        feed(reader, frame.substr(i, 1));
        EXPECT_TRUE(reader.holds_partial()) << i;
    }
    // Once the last byte arrives holds_partial is false although the frame is not yet consumed: a
    // whole frame waiting does not count as partial.
    feed(reader, frame.substr(frame.size() - 1));
    EXPECT_FALSE(reader.holds_partial());
    std::span<const std::uint8_t> payload;
    ASSERT_EQ(reader.next(payload), state::frame);
    EXPECT_EQ(as_text(payload), "abc");
}

TEST(FrameReader, ReportsLogoutAndOversizeFromTheLengthFieldAlone) {
    struct length_case {
        const char* name;
        std::uint32_t cap;
        std::uint32_t length;
        state expected;
    };
    // The logout length wins over any cap; a length equal to the cap is allowed and stays
    // incomplete for lack of payload, one byte more is oversize.
    const length_case cases[] = {
        {"logout", 10, orin::wire::logout_length, state::logout},
        {"logout above any cap", orin::wire::max_payload_bytes, orin::wire::logout_length, state::logout},
        {"at the cap", 10, 10, state::incomplete},
        {"one above the cap", 10, 11, state::oversize},
        {"login cap", orin::wire::max_login_payload_bytes, orin::wire::max_login_payload_bytes + 1,
         state::oversize},
        // 0xFFFFFFFE + 4 does not fit 32 bits: the sum must not wrap to "complete".
        {"largest length, largest cap", orin::wire::max_payload_bytes, orin::wire::max_payload_bytes,
         state::incomplete},
    };
    for (const length_case& c : cases) {
        SCOPED_TRACE(c.name);
        frame_reader reader(c.cap);
        orin::byte_buffer header;
        orin::put_u32(header, c.length);
        // With only 3 of the 4 length bytes, next can only answer incomplete.
        reader.append(header.data(), 3);
        std::span<const std::uint8_t> payload;
        EXPECT_EQ(reader.next(payload), state::incomplete);
        reader.append(header.data() + 3, 1);
        EXPECT_EQ(reader.next(payload), c.expected);
        // After the verdict all 4 header bytes are still held, so the reader drops nothing on its
        // own.
        EXPECT_EQ(reader.held_bytes(), 4u);
    }
}

TEST(FrameReader, LogoutBehindAFrameComesAfterIt) {
    frame_reader reader(100);
    // Four 0xff bytes form the logout length, which must wait until the frame before it is taken.
    feed(reader, framed("cmd") + std::string(4, '\xff'));
    std::span<const std::uint8_t> payload;
    ASSERT_EQ(reader.next(payload), state::frame);
    reader.consume();
    EXPECT_EQ(reader.next(payload), state::logout);
}

TEST(FrameReader, ANewCapAppliesToTheFrameAtTheFront) {
    // The 5000-byte payload exceeds the login cap; raising the cap makes the already held frame
    // readable without feeding it again.
    frame_reader reader(orin::wire::max_login_payload_bytes);
    feed(reader, framed(std::string(5000, 'x')));
    std::span<const std::uint8_t> payload;
    EXPECT_EQ(reader.next(payload), state::oversize);
    reader.set_max_payload(orin::wire::default_max_command_bytes);
    ASSERT_EQ(reader.next(payload), state::frame);
    EXPECT_EQ(payload.size(), 5000u);
}

TEST(FrameReader, ClearDropsEverythingHeld) {
    frame_reader reader(100);
    // "\x05" starts an unfinished length field; clear must drop it with the whole frame so that
    // "two" is read from its own length field.
    feed(reader, framed("one") + "\x05");
    reader.clear();
    EXPECT_EQ(reader.held_bytes(), 0u);
    feed(reader, framed("two"));
    std::vector<std::string> got;
    drain(reader, got);
    EXPECT_EQ(got, std::vector<std::string>{"two"});
}

}  // namespace
