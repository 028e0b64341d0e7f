// The exports of libvyr_client_lib.so: one connection per calling thread,
// kept in thread-local storage, over the shared server_link. The result
// API comes from the embedded library's result_api.cpp, linked in whole.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "client/server_exchange.h"
#include "client/server_link.h"
#include "client/socket_settings.h"
#include "client/vyr_client.h"
#include "core/le_codec.h"
#include "core/result_set.h"
#include "wire/frames.h"
#include "wire/wire_format.h"

namespace {

using orin::client::answer_kind;
using orin::client::login_outcome;
using orin::client::receive_outcome;
using orin::client::server_link;
using orin::client::socket_setting;

// Most bytes one receive takes.
constexpr std::size_t receive_buffer_bytes = 524'288;

constexpr socket_setting library_socket_settings[] = {
    orin::client::reuse_address_off, orin::client::receive_buffer_64k, orin::client::send_buffer_64k,
    orin::client::keep_alive(false)};

// The calling thread's connection. The link (socket and receive buffer)
// exists from connect_to_server to exit_to_server; a thread that ends
// without exit_to_server closes its socket as the state is destroyed.
struct connection_state {
    std::unique_ptr<server_link> link;
    bool logged_in = false;
    orin::byte_buffer request;  // the request frame being sent; reused
};

// In the static TLS block (the state is small): reached without a call to
// __tls_get_addr, and scanned with the thread's static block by leak
// checkers, whose walk of a dlopen'ed module's dynamic TLS crashes with
// this toolchain.
__attribute__((tls_model("initial-exec"))) thread_local connection_state state;

void print_errno_text(const char* format, int error) { std::printf(format, std::strerror(error)); }

void release_connection() {
    if (state.link) state.link->log_out();
    state.link.reset();
    state.logged_in = false;
    state.request = orin::byte_buffer();
}

std::string_view text_or_empty(const char* text) { return text == nullptr ? std::string_view() : text; }

bool log_in(const char* ip, int port, const char* user, const char* password) {
    release_connection();
    state.link = std::make_unique<server_link>(receive_buffer_bytes);
    if (!state.link->open(ip, static_cast<std::uint16_t>(port), library_socket_settings)) return false;
    switch (orin::client::log_in(*state.link, text_or_empty(user), text_or_empty(password))) {
        case login_outcome::accepted: state.logged_in = true; return true;
        case login_outcome::refused: std::printf("login failed.\n"); return false;
        case login_outcome::send_failed: return false;
        case login_outcome::network: std::printf("login failed(network).\n"); return false;
        case login_outcome::bad_length: std::printf("login failed(bad length).\n"); return false;
    }
    return false;
}

// Receives the whole answer frame. false: the connection failed (closed).
bool receive_answer(server_link& link) {
    link.start_answer(orin::wire::max_payload_bytes);
    for (;;) {
        switch (link.receive_piece()) {
            case receive_outcome::answer: return true;
            case receive_outcome::incomplete: continue;
            case receive_outcome::closed:
                std::printf("rsz == 0 and error is: %s\n", std::strerror(errno));
                return false;
            case receive_outcome::failed: print_errno_text("recv error %s\n", errno); return false;
            case receive_outcome::malformed: std::printf("bad answer: length field cannot be followed\n"); return false;
        }
    }
}

orin::result_set* run_command(const char* text, int length) {
    server_link& link = *state.link;
    state.request.clear();
    orin::wire::put_request_frame(state.request,
                                  std::string_view(text, static_cast<std::size_t>(length)));  // an int length always fits
    if (!link.send_frame(state.request) || !receive_answer(link)) return nullptr;
    auto answer = std::make_unique<orin::result_set>();
    const char* problem = nullptr;
    switch (orin::client::read_answer(link.answer(), *answer, problem)) {
        case answer_kind::executed: return answer.release();
        case answer_kind::refused: return nullptr;
        case answer_kind::malformed: std::printf("bad answer: %s\n", problem); return nullptr;
    }
    return nullptr;
}

}  // namespace

extern "C" {

bool connect_to_server(const char* ip, int port, const char* user, const char* password) {
    try {
        return log_in(ip, port, user, password);
    } catch (const std::bad_alloc&) {
        print_errno_text("connect error %s!\n", ENOMEM);
        if (state.link) state.link->close();
        return false;
    }
}

result_set* exec(const char* text, int length) {
    if (length < 0 || (text == nullptr && length > 0)) {
        std::printf("exec error: no text of length %d\n", length);
        return nullptr;
    }
    if (!state.link || !state.logged_in) {
        print_errno_text("send error %s\n", ENOTCONN);
        return nullptr;
    }
    try {
        return reinterpret_cast<result_set*>(run_command(text == nullptr ? "" : text, length));
    } catch (const std::bad_alloc&) {
        // The rest of the answer was not read, so the stream cannot be followed.
        print_errno_text("exec error %s\n", ENOMEM);
        state.link->close();
        return nullptr;
    }
}

bool exit_to_server(void) {
    try {
        release_connection();
    } catch (const std::bad_alloc&) {
        state.link.reset();  // the logout frame could not be built; the socket closes all the same
        state.logged_in = false;
    }
    return true;
}

}  // extern "C"
