#include "server/connection_worker.h"

#include <array>
#include <cerrno>
#include <new>
#include <span>
#include <string>

#include "core/result_set.h"
#include "core/text_convert.h"
#include "engine/command_dispatcher.h"
#include "server/password_digest.h"
#include "wire/frames.h"
#include "wire/login_payload.h"

namespace orin::server {

namespace {

using platform::completion;
using platform::completion_kind;
using wire::frame_reader;

// The refused answer 01 00 00 00 01, sent from here rather than built, so
// that refusing needs no memory.
constexpr std::array<std::uint8_t, 5> refused_answer = {1, 0, 0, 0, 1};
constexpr std::array<std::uint8_t, 5> accepted_answer = {1, 0, 0, 0, 0};

// An answer buffer larger than this is given back once it has been sent.
constexpr std::size_t kept_answer_bytes = 64 * 1024;

// Compared against a digest when the user is unknown, so that an unknown
// user costs the same comparison as a wrong password.
const std::string unknown_user_digest(digest_text_length, '0');

// What handling one frame led to; `answer` is what to send when answered.
struct outcome {
    enum class step { answered, unanswered, close } step;
    std::span<const std::uint8_t> answer;
};

void close_connection(server_context& server, connection_context& connection) {
    server.registry.remove(connection);
}

xstr key_of(std::string_view text) {
    xstr key;
    orin::text_to_xstring(text.data(), text.size(), key);
    return key;
}

// Checks a login frame; the password is only ever turned into its digest.
outcome handle_login(server_context& server, connection_context& connection, std::span<const std::uint8_t> payload) {
    wire::login_fields fields;
    if (!wire::parse_login_payload(payload, fields)) {
        const bool still_allowed = server.throttle.count_login_failure(connection.peer_address);
        return {still_allowed ? outcome::step::unanswered : outcome::step::close, {}};
    }
    const std::string digest = password_digest(fields.password);
    const auto* user = server.users_map.find(key_of(fields.user));
    const std::string_view stored = user != nullptr ? user->value.view() : std::string_view(unknown_user_digest);
    if (digests_equal(stored, digest) && user != nullptr) {
        server.throttle.login_success_reset(connection.peer_address);
        connection.logged_in = true;
        connection.reader.set_max_payload(server.max_frame_bytes);
        return {outcome::step::answered, accepted_answer};
    }
    connection.close_after_send = !server.throttle.count_login_failure(connection.peer_address);
    return {outcome::step::answered, refused_answer};
}

// Runs a command text and builds its answer. The dispatcher refuses a
// command whose memory cannot be had; an answer whose memory cannot be had,
// or that would not fit a frame, is answered as refused here.
outcome handle_command(server_context& server, connection_context& connection, std::span<const std::uint8_t> payload) {
    result_set result;
    connection.answer.clear();
    bool answered = db::nosql::nosql_db::command_dispatcher(
        server.database, reinterpret_cast<const char*>(payload.data()), payload.size(), result);
    try {
        answered = answered && wire::put_ok_answer(connection.answer, result);
    } catch (const std::bad_alloc&) {
        answered = false;
    }
    if (!answered) {
        connection.answer.clear();
        return {outcome::step::answered, refused_answer};
    }
    return {outcome::step::answered, connection.answer};
}

// Handles the frames held, one at a time, until one is answered (its send
// completion resumes here), more bytes are needed, or the connection ends.
void serve_next(server_context& server, connection_context& connection) {
    for (;;) {
        std::span<const std::uint8_t> payload;
        switch (connection.reader.next(payload)) {
            case frame_reader::state::logout:
                return close_connection(server, connection);
            case frame_reader::state::oversize:
                if (!connection.logged_in) server.throttle.count_login_failure(connection.peer_address);
                return close_connection(server, connection);
            case frame_reader::state::incomplete:
                // Before the login, every receive that leaves the login
                // frame unfinished counts as one failure.
                if (!connection.logged_in && connection.reader.holds_partial() &&
                    !server.throttle.count_login_failure(connection.peer_address)) {
                    return close_connection(server, connection);
                }
                if (!server.port.post_receive(connection.slot, connection.receive_buffer.data(),
                                              connection.receive_buffer.size())) {
                    return close_connection(server, connection);
                }
                return;
            case frame_reader::state::frame:
                break;
        }
        const outcome done = connection.logged_in ? handle_command(server, connection, payload)
                                                  : handle_login(server, connection, payload);
        // The frame goes before the send is posted: its completion may be
        // taken by another worker at once.
        connection.reader.consume();
        switch (done.step) {
            case outcome::step::close:
                return close_connection(server, connection);
            case outcome::step::answered:
                if (!server.port.post_send(connection.slot, done.answer.data(), done.answer.size())) {
                    close_connection(server, connection);
                }
                return;
            case outcome::step::unanswered:
                break;
        }
    }
}

void on_received(server_context& server, connection_context& connection, const completion& done) {
    if (done.error != 0 || done.bytes == 0 || server.throttle.is_banned(connection.peer_address)) {
        return close_connection(server, connection);
    }
    try {
        connection.reader.append(connection.receive_buffer.data(), done.bytes);
    } catch (const std::bad_alloc&) {
        return close_connection(server, connection);
    }
    serve_next(server, connection);
}

void on_sent(server_context& server, connection_context& connection, const completion& done) {
    connection.answer.clear();
    if (connection.answer.capacity() > kept_answer_bytes) connection.answer.shrink_to_fit();
    if (done.error != 0 || connection.close_after_send) return close_connection(server, connection);
    serve_next(server, connection);
}

}  // namespace

bool start_connection(server_context& server, connection_context& connection, int& error) {
    if (server.port.post_receive(connection.slot, connection.receive_buffer.data(), connection.receive_buffer.size())) {
        return true;
    }
    error = errno;
    close_connection(server, connection);
    return false;
}

void iocp_worker(server_context& server) {
    for (;;) {
        completion done;
        if (!server.port.get(done, -1)) continue;
        if (done.kind == completion_kind::quit) return;
        auto& connection = *static_cast<connection_context*>(done.slot->context);
        if (done.kind == completion_kind::received) {
            on_received(server, connection, done);
        } else {
            on_sent(server, connection, done);
        }
    }
}

}  // namespace orin::server
