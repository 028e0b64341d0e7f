/*
 * Runs the login exchange and decodes command answers over a server_link. log_in builds the login
 * frame, sends it, then receives pieces until a whole status answer arrives, and checks its size.
 * read_answer classifies a received payload by its status byte before decoding any columns.
 */
#include "client/server_exchange.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/le_codec.h"
#include "wire/frames.h"
#include "wire/wire_format.h"

namespace orin::client {

login_outcome log_in(server_link& link, std::string_view user, std::string_view password) {
    byte_buffer frame;
    if (!wire::put_login_frame(frame, user, password)) {
        std::printf("send error %s\n", std::strerror(EMSGSIZE));
        link.close();
        return login_outcome::send_failed;
    }
    if (!link.send_frame(frame)) return login_outcome::send_failed;
    // The limit is one status byte, so the reader refuses any longer length field, which reaches
    // here as malformed and is reported as bad_length.
    link.start_answer(wire::status_answer_payload_bytes);
    for (;;) {
        switch (link.receive_piece()) {
            case receive_outcome::incomplete: continue;
            case receive_outcome::closed:
            case receive_outcome::failed: return login_outcome::network;
            case receive_outcome::malformed: return login_outcome::bad_length;
            case receive_outcome::answer: break;
        }
        const std::span<const std::uint8_t> payload = link.answer();
        // A shorter payload still passes the reader, so the exact size is checked here; the link
        // is closed, as bad_length promises.
        if (payload.size() != wire::status_answer_payload_bytes) {
            link.close();
            return login_outcome::bad_length;
        }
        // Each pass that gets past the switch returns here; the loop repeats only while the answer
        // is incomplete.
        return payload[0] == static_cast<std::uint8_t>(wire::answer_status::ok) ? login_outcome::accepted
                                                                                 : login_outcome::refused;
    }
}

answer_kind read_answer(std::span<const std::uint8_t> payload, result_set& out, const char*& problem) {
    wire::answer_status status{};
    if (!wire::read_answer_status(payload, status)) {
        problem = payload.empty() ? "answer: status missing" : "answer: status is neither ok nor failed";
        return answer_kind::malformed;
    }
    // A failed status carries no columns, so decoding is skipped and out stays empty.
    if (status == wire::answer_status::failed) return answer_kind::refused;
    const wire::decode_status decoded = wire::decode_ok_answer(payload, out);
    if (decoded.ok()) return answer_kind::executed;
    problem = decoded.problem;
    return answer_kind::malformed;
}

}  // namespace orin::client
