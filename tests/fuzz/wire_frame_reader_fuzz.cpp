// Feeds an arbitrary byte stream to the frame reader in arbitrary pieces and
// checks it against a plain reading of the same stream: the same frames come
// out, in order, each exactly its declared length; the reader never holds
// more than one capped frame plus the piece just appended; a logout or an
// oversize length ends the stream, as the server then closes. Every whole
// frame also goes through the login payload parser.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/le_codec.h"
#include "wire/frame_reader.h"
#include "wire/login_payload.h"
#include "wire/wire_format.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

using state = orin::wire::frame_reader::state;

// What the reader must report for the stream from `at` on.
state expected_front(const std::vector<std::uint8_t>& stream, std::size_t at, std::size_t available,
                     std::uint32_t cap, std::uint32_t& length) {
    if (available - at < 4) return state::incomplete;
    length = orin::decode_u32(stream.data() + at);
    if (length == orin::wire::logout_length) return state::logout;
    if (length > cap) return state::oversize;
    if (available - at - 4 < length) return state::incomplete;
    return state::frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::uint32_t caps[] = {0, 7, orin::wire::max_login_payload_bytes, orin::wire::max_payload_bytes};
    const std::uint32_t cap = caps[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
    orin::wire::frame_reader reader(cap);
    std::vector<std::uint8_t> stream;  // every byte appended so far
    std::size_t front = 0;             // where the reader's front frame starts in `stream`
    while (input.remaining_bytes() > 0) {
        const std::size_t piece_length = input.ConsumeIntegralInRange<std::size_t>(1, 64);
        const std::vector<std::uint8_t> piece = input.ConsumeBytes<std::uint8_t>(piece_length);
        reader.append(piece.data(), piece.size());
        stream.insert(stream.end(), piece.begin(), piece.end());
        for (;;) {
            std::uint32_t length = 0;
            const state expected = expected_front(stream, front, stream.size(), cap, length);
            std::span<const std::uint8_t> payload;
            check(reader.next(payload) == expected);
            check(reader.held_bytes() == stream.size() - front);
            if (expected == state::logout || expected == state::oversize) return 0;
            if (expected == state::incomplete) {
                check(reader.held_bytes() <= 4 + std::uint64_t{cap} + piece.size());
                break;
            }
            check(payload.size() == length);
            check(std::equal(payload.begin(), payload.end(), stream.begin() + static_cast<std::ptrdiff_t>(front + 4)));
            orin::wire::login_fields fields;
            if (orin::wire::parse_login_payload(payload, fields)) {
                check(fields.user.size() + fields.password.size() + 8 <= payload.size());
            }
            reader.consume();
            front += 4 + length;
        }
    }
    return 0;
}
