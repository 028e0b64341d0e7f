/*
 * Runs every connection of the plan on one thread through a completion port. Each connection is
 * opened with a blocking connect, then made non-blocking and sent a login frame, and serve takes
 * completions until every login is answered. A second serve runs the load: a send completion posts
 * a receive, and received bytes collect in the connection's frame reader. Each whole answer
 * records a latency and sends the next request.
 */
#include "bench/client/event_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>

#include "client/server_exchange.h"
#include "core/le_codec.h"
#include "core/result_set.h"
#include "platform/completion_port.h"
#include "platform/socket.h"
#include "wire/frame_reader.h"
#include "wire/frames.h"
#include "wire/wire_format.h"

namespace load_bench {

namespace {

using clock_type = std::chrono::steady_clock;
using orin::platform::completion;
using orin::platform::completion_kind;

constexpr std::size_t receive_buffer_bytes = 65536;

// One connection and where it is in its share.
struct connection {
    orin::platform::io_slot slot;
    int index = 0;
    connection_result* result = nullptr;
    std::mt19937_64 rng;
    std::uint64_t sent = 0;  // requests sent so far
    std::uint64_t share = 0;
    bool logging_in = true;
    // Lives in the connection so the bytes handed to post_send stay in place; send_next rebuilds
    // it only after the previous answer has arrived.
    orin::byte_buffer frame;  // the frame being sent
    std::unique_ptr<std::uint8_t[]> buffer = std::make_unique<std::uint8_t[]>(receive_buffer_bytes);
    // Joins the bytes of successive receives into whole frames, since one receive may carry only
    // part of an answer.
    orin::wire::frame_reader reader{orin::wire::max_payload_bytes};
    clock_type::time_point started;

    ~connection() { orin::platform::close_socket(slot.socket); }
};

bool open_connection(const load_options& options, connection& c) {
    orin::platform::ipv4_endpoint peer;
    c.slot.socket = orin::platform::open_ipv4_socket(orin::platform::socket_protocol::tcp);
    return c.slot.socket != orin::platform::invalid_socket && make_ipv4_endpoint("127.0.0.1", options.port, peer) &&
           start_connect(c.slot.socket, peer) == orin::platform::connect_status::connected &&
           orin::platform::set_non_blocking(c.slot.socket, true);
}

// Sends the connection's next request; false when its share is done.
bool send_next(const load_options& options, orin::platform::completion_port& port, connection& c) {
    if (c.sent == c.share) return false;
    c.frame.clear();
    orin::wire::put_request_frame(c.frame, command_for(options, c.index, c.sent, c.rng));
    ++c.sent;
    // The latency runs from here to the answer's arrival in on_answer, so it includes the send and
    // receive completions.
    c.started = clock_type::now();
    return port.post_send(c.slot, c.frame.data(), c.frame.size());
}

// Handles a whole answer; false when the connection is done with the
// current phase (its login, or its share).
bool on_answer(const load_options& options, orin::platform::completion_port& port, connection& c,
               std::span<const std::uint8_t> payload) {
    if (c.logging_in) {
        // The login phase ends here; the load starts once every connection is in.
        c.logging_in = false;
        // A login answer of the single byte 0 counts as logged in; any other payload leaves the
        // connection out of the load.
        c.result->logged_in = payload.size() == 1 && payload[0] == 0;
        return false;
    }
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(clock_type::now() - c.started).count();
    orin::result_set answer;
    const char* problem = nullptr;
    if (orin::client::read_answer(payload, answer, problem) != orin::client::answer_kind::executed) {
        ++c.result->failures;
        return false;
    }
    // Latencies are clamped to UINT32_MAX nanoseconds, about 4.3 seconds, to fit the result's
    // 32-bit entries.
    c.result->latencies_ns.push_back(static_cast<std::uint32_t>(std::min<std::int64_t>(took, UINT32_MAX)));
    return send_next(options, port, c);
}

// Takes completions until `live` connections are done with the current phase.
void serve(const load_options& options, orin::platform::completion_port& port, int live) {
    while (live > 0) {
        completion done;
        if (!port.get(done, -1)) continue;
        auto& c = *static_cast<connection*>(done.slot->context);
        bool going = done.error == 0;
        if (going && done.kind == completion_kind::sent) {
            going = port.post_receive(c.slot, c.buffer.get(), receive_buffer_bytes);
        } else if (going) {
            // A receive of zero bytes means the peer closed the connection; it ends the connection
            // and is counted as a failure below.
            going = done.bytes > 0;
            if (going) c.reader.append(c.buffer.get(), done.bytes);
            std::span<const std::uint8_t> payload;
            // Only one request is in flight, so at most one frame is expected; until it is whole,
            // another receive is posted into the same buffer.
            if (going && c.reader.next(payload) == orin::wire::frame_reader::state::frame) {
                going = on_answer(options, port, c, payload);
                c.reader.consume();
            } else if (going) {
                going = port.post_receive(c.slot, c.buffer.get(), receive_buffer_bytes);
            }
        }
        if (!going) {
            // A connection that ends its phase through on_answer (login answered, share done, or
            // answer refused and already counted there) adds no failure here.
            if (done.error != 0 || (done.kind == completion_kind::received && done.bytes == 0)) ++c.result->failures;
            --live;
        }
    }
}

}  // namespace

double run_one_thread(const load_options& options, std::vector<connection_result>& results) {
    results.assign(static_cast<std::size_t>(options.connections), connection_result{});
    orin::platform::completion_port port;
    std::vector<std::unique_ptr<connection>> connections;
    int live = 0;
    for (int i = 0; i < options.connections; ++i) {
        auto c = std::make_unique<connection>();
        c->index = i;
        c->result = &results[static_cast<std::size_t>(i)];
        c->rng.seed(seed_of(i));
        c->share = share_of(options, i);
        // The slot's context is how serve finds this connection; the object lives behind a
        // unique_ptr, so moving the pointer into the vector keeps that address valid.
        c->slot.context = c.get();
        if (port.ok() && open_connection(options, *c)) {
            orin::wire::put_login_frame(c->frame, options.user, options.password);
            // Only connections whose login was posted count as live; the others keep logged_in
            // false.
            if (port.post_send(c->slot, c->frame.data(), c->frame.size())) ++live;
        }
        connections.push_back(std::move(c));
    }
    serve(options, port, live);  // every login answered
    const auto start = clock_type::now();
    live = 0;
    // A connection with a share of zero sends nothing and is not counted live.
    for (auto& c : connections) live += c->result->logged_in && send_next(options, port, *c) ? 1 : 0;
    serve(options, port, live);
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

}  // namespace load_bench
