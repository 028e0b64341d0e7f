/*
 * Exercises completion_port, which takes receive and send requests on an io_slot naming a socket
 * and later reports each outcome as a completion. A completion carries its kind, the slot, the
 * byte count and an error code. The tests use connected Unix socket pairs: the port drives the
 * non-blocking near end, while the test reads or writes the far end directly. get waits up to a
 * time-out for one completion, and post_quit queues a quit that one waiting thread takes. The last
 * test runs the echo-server pattern across several draining threads.
 */
#include "platform/completion_port.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/server_socket.h"
#include "platform/socket.h"

namespace {

using orin::platform::completion;
using orin::platform::completion_kind;
using orin::platform::completion_port;
using orin::platform::io_slot;

// A connected pair of stream sockets: `near` is watched by the port
// (non-blocking), `far` is the peer the test drives (blocking).
struct socket_pair {
    int near = -1;
    int far = -1;
    socket_pair() {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        near = fds[0];
        far = fds[1];
        // far stays blocking, so the test's own send and recv calls wait for data.
        orin::platform::set_non_blocking(near, true);
    }
    // far is -1 once a test has closed it itself, so it is closed here only while still open.
    ~socket_pair() {
        ::close(near);
        if (far >= 0) ::close(far);
    }
};

constexpr int wait_ms = 10000;  // a completion that has not come by then never will

// The slot's context pointer comes back untouched, which is how a completion leads back to its
// owner, and the bytes land in the posted buffer.
TEST(CompletionPort, AReceiveCompletesWithThePeersBytesAndItsContext) {
    completion_port port;
    ASSERT_TRUE(port.ok());
    socket_pair pair;
    io_slot slot;
    int owner = 0;
    slot.socket = pair.near;
    slot.context = &owner;
    std::uint8_t buffer[64];
    ASSERT_TRUE(port.post_receive(slot, buffer, sizeof buffer));
    ASSERT_EQ(::send(pair.far, "hello", 5, 0), 5);
    completion done;
    ASSERT_TRUE(port.get(done, wait_ms));
    EXPECT_EQ(done.kind, completion_kind::received);
    EXPECT_EQ(done.slot, &slot);
    EXPECT_EQ(done.slot->context, &owner);
    EXPECT_EQ(done.error, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), done.bytes), "hello");
}

// Whether the peer closes or the near end is shut down, a pending receive completes as received
// with zero bytes, which marks the end of the stream.
TEST(CompletionPort, AnEndedStreamCompletesAPostedReceiveWithNoBytes) {
    struct ending {
        const char* name;
        void (*end)(socket_pair& pair);
    };
    const ending endings[] = {
        {"the peer closes", [](socket_pair& pair) {
             ::close(pair.far);
             pair.far = -1;
         }},
        {"the socket is shut down", [](socket_pair& pair) { orin::platform::shutdown_socket(pair.near); }},
    };
    for (const ending& e : endings) {
        SCOPED_TRACE(e.name);
        completion_port port;
        socket_pair pair;
        io_slot slot;
        slot.socket = pair.near;
        std::uint8_t buffer[16];
        ASSERT_TRUE(port.post_receive(slot, buffer, sizeof buffer));
        e.end(pair);
        completion done;
        ASSERT_TRUE(port.get(done, wait_ms));
        EXPECT_EQ(done.kind, completion_kind::received);
        EXPECT_EQ(done.bytes, 0u);
    }
}

// 8 MiB far exceeds what the socket pair buffers, so the port has to keep sending as the reader
// frees space and report only once every byte has gone. The reader runs on its own thread because
// without it the send could never finish and get would time out.
TEST(CompletionPort, ASendLargerThanTheSocketBufferCompletesWhole) {
    completion_port port;
    socket_pair pair;
    io_slot slot;
    slot.socket = pair.near;
    std::vector<std::uint8_t> data(8 * 1024 * 1024);
    // i * 7 wraps modulo 256, giving a pattern that reveals lost, repeated or reordered bytes.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(port.post_send(slot, data.data(), data.size()));
    std::vector<std::uint8_t> received;
    std::thread reader([&] {
        std::uint8_t chunk[65536];
        while (received.size() < data.size()) {
            const ssize_t got = ::recv(pair.far, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            received.insert(received.end(), chunk, chunk + got);
        }
    });
    completion done;
    ASSERT_TRUE(port.get(done, wait_ms));
    reader.join();
    EXPECT_EQ(done.kind, completion_kind::sent);
    EXPECT_EQ(done.bytes, data.size());
    EXPECT_EQ(done.error, 0);
    EXPECT_EQ(received, data);
}

// With the peer already closed, posting still succeeds, and the send completes as sent with a
// non-zero error.
TEST(CompletionPort, ASendToAVanishedPeerCompletesWithAnError) {
    completion_port port;
    socket_pair pair;
    ::close(pair.far);
    pair.far = -1;
    io_slot slot;
    slot.socket = pair.near;
    const std::uint8_t data[4] = {1, 2, 3, 4};
    ASSERT_TRUE(port.post_send(slot, data, sizeof data));
    completion done;
    ASSERT_TRUE(port.get(done, wait_ms));
    EXPECT_EQ(done.kind, completion_kind::sent);
    EXPECT_NE(done.error, 0);
}

// A time-out of 0 on an empty queue returns false at once, and -1 waits without limit. Four quits
// end four workers, each worker taking exactly one, and none is left over afterwards.
TEST(CompletionPort, EachQuitEndsOneWorkerAndAnEmptyQueueTimesOut) {
    completion_port port;
    completion none;
    EXPECT_FALSE(port.get(none, 0));
    constexpr int workers = 4;
    std::vector<std::thread> running;
    std::atomic<int> quits{0};
    for (int i = 0; i < workers; ++i) {
        running.emplace_back([&] {
            completion done;
            while (port.get(done, -1)) {
                if (done.kind == completion_kind::quit) {
                    ++quits;
                    return;
                }
            }
        });
    }
    for (int i = 0; i < workers; ++i) port.post_quit();
    for (std::thread& worker : running) worker.join();
    EXPECT_EQ(quits.load(), workers);
    EXPECT_FALSE(port.get(none, 0)) << "every quit was taken once";
}

// Completions are matched to their slots by pointer, not by the order in which they were posted.
TEST(CompletionPort, CompletionsOfManySocketsNameTheirOwnSlots) {
    completion_port port;
    constexpr int sockets = 8;
    std::vector<std::unique_ptr<socket_pair>> pairs;
    std::vector<std::unique_ptr<io_slot>> slots;
    std::vector<std::array<std::uint8_t, 8>> buffers(sockets);
    for (int i = 0; i < sockets; ++i) {
        pairs.push_back(std::make_unique<socket_pair>());
        slots.push_back(std::make_unique<io_slot>());
        slots.back()->socket = pairs.back()->near;
        ASSERT_TRUE(port.post_receive(*slots.back(), buffers[static_cast<std::size_t>(i)].data(), 8));
    }
    // Sending in reverse order makes the completion order differ from the posting order.
    for (int i = sockets - 1; i >= 0; --i) {
        const char byte = static_cast<char>('a' + i);
        ASSERT_EQ(::send(pairs[static_cast<std::size_t>(i)]->far, &byte, 1, 0), 1);
    }
    for (int n = 0; n < sockets; ++n) {
        completion done;
        ASSERT_TRUE(port.get(done, wait_ms));
        ASSERT_EQ(done.bytes, 1u);
        // The value sockets means not found, so the assertion below fails on a slot the test never
        // posted.
        std::size_t found = sockets;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].get() == done.slot) found = i;
        }
        ASSERT_LT(found, static_cast<std::size_t>(sockets));
        EXPECT_EQ(buffers[found][0], 'a' + found);
    }
}

// A socket stays known to epoll between its operations; once it is closed,
// a new socket that the system gives the same number is watched afresh.
TEST(CompletionPort, ASocketUnderAReusedNumberIsWatchedAfresh) {
    completion_port port;
    io_slot slot;
    std::uint8_t buffer[8];
    auto first = std::make_unique<socket_pair>();
    const int number = first->near;
    slot.socket = first->near;
    ASSERT_TRUE(port.post_receive(slot, buffer, sizeof buffer));
    ASSERT_EQ(::send(first->far, "a", 1, 0), 1);
    completion done;
    ASSERT_TRUE(port.get(done, wait_ms));
    ASSERT_EQ(done.bytes, 1u);
    first.reset();  // both ends closed while the port still knows the number
    socket_pair second;
    ASSERT_EQ(second.near, number) << "the system chose another number; nothing to show";
    slot.socket = second.near;
    // This receive completes only if the port watches the new socket under the old number.
    ASSERT_TRUE(port.post_receive(slot, buffer, sizeof buffer));
    ASSERT_EQ(::send(second.far, "b", 1, 0), 1);
    ASSERT_TRUE(port.get(done, wait_ms));
    EXPECT_EQ(done.bytes, 1u);
    EXPECT_EQ(buffer[0], 'b');
}

// The server's shape: threads drain the port, each answering a received
// message by sending it back and then receiving again, while one client per
// socket sends one message at a time and checks its echo. Every exchange
// completes, on whichever thread its socket's event wakes.
TEST(CompletionPort, DrainingThreadsServeEverySocketInTurn) {
    completion_port port;
    constexpr int sockets = 8;
    constexpr int rounds = 200;
    constexpr int drainers = 4;
    // Each echo_socket keeps its pair, slot and buffer together, and the slot's context points
    // back to it.
    struct echo_socket {
        socket_pair pair;
        io_slot slot;
        std::array<std::uint8_t, 16> buffer{};
    };
    std::vector<std::unique_ptr<echo_socket>> echoes;
    for (int i = 0; i < sockets; ++i) {
        echoes.push_back(std::make_unique<echo_socket>());
        echo_socket& e = *echoes.back();
        e.slot.socket = e.pair.near;
        e.slot.context = &e;
        ASSERT_TRUE(port.post_receive(e.slot, e.buffer.data(), e.buffer.size()));
    }
    std::vector<std::thread> drain;
    for (int t = 0; t < drainers; ++t) {
        drain.emplace_back([&port] {
            completion done;
            // Each drainer alternates per socket: a receive with bytes posts a send of exactly
            // those bytes from the same buffer, and a finished send posts the next receive. A
            // quit, a zero-byte receive or a failed post ends the thread. Each completion posts at
            // most one request, so a socket never has two operations sharing its buffer.
            while (port.get(done, -1) && done.kind != completion_kind::quit) {
                auto& e = *static_cast<echo_socket*>(done.slot->context);
                const bool posted = done.kind == completion_kind::received && done.bytes > 0
                                        ? port.post_send(e.slot, e.buffer.data(), done.bytes)
                                        : done.kind == completion_kind::sent &&
                                              port.post_receive(e.slot, e.buffer.data(), e.buffer.size());
                if (!posted) return;
            }
        });
    }
    std::vector<std::thread> clients;
    std::atomic<int> echoed{0};
    for (std::unique_ptr<echo_socket>& e : echoes) {
        clients.emplace_back([&echoed, far = e->pair.far] {
            const timeval limit{wait_ms / 1000, 0};  // an echo that never comes fails the count
            ::setsockopt(far, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            for (int r = 0; r < rounds; ++r) {
                const std::string message = std::string("m").append(std::to_string(r));
                char back[16];
                if (::send(far, message.data(), message.size(), 0) != static_cast<ssize_t>(message.size())) return;
                // Once the 10-second limit passes, recv fails, the client stops, and its remaining
                // rounds go uncounted.
                const ssize_t got = ::recv(far, back, sizeof back, 0);
                if (got != static_cast<ssize_t>(message.size()) || std::string(back, message.size()) != message) return;
                ++echoed;
            }
        });
    }
    // Quits go out only after every client has finished, one quit per drainer, so no drainer
    // leaves while an echo is still pending.
    for (std::thread& client : clients) client.join();
    for (int t = 0; t < drainers; ++t) port.post_quit();
    for (std::thread& thread : drain) thread.join();
    EXPECT_EQ(echoed.load(), sockets * rounds);
}

}  // namespace
