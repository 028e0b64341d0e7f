// completion_port: the completion-port shape over epoll. Callers post one
// operation at a time per socket (a receive into a buffer, or the send of a
// whole buffer); the threads that drain the port with get() wait on epoll
// themselves, and the one an event wakes performs the posted operation and
// takes its completion at once, so handing a request from one thread to
// another costs no wake-up. Completions that finish without epoll (a send
// written at once, a quit) wait in a first-in, first-out queue that get()
// empties first. Because a socket has at most one operation posted, the
// thread that takes its completion owns the socket until it posts again. A
// posted quit completion wakes exactly one thread in get().
//
// A socket is armed only while an operation is posted on it, and closing it
// ends its watch, so the caller may close it whenever it holds the slot.
// requires: a watched socket's descriptor is not duplicated (the watch ends
// only when the last descriptor of the socket is closed).
// Ownership: the caller owns each socket and its io_slot (the counterpart
// of an OVERLAPPED record); both must stay alive while an operation is
// posted on the slot. Buffers handed to post_receive and post_send must stay valid
// until their completion is taken. Operations still posted when the port is
// destroyed are abandoned without a completion: shut the sockets down and
// drain first.
// Thread safety: every member may be called from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/socket.h"

namespace orin::platform {

class completion_port;

// The per-socket record of the port. The caller fills `socket` and
// `context` before the first post and leaves the rest to the port.
// Not copyable (the port keeps its address while an operation is posted).
struct io_slot {
    socket_handle socket = invalid_socket;
    void* context = nullptr;  // handed back untouched with each completion

    io_slot() = default;
    io_slot(const io_slot&) = delete;
    io_slot& operator=(const io_slot&) = delete;

private:
    friend class completion_port;
    enum class operation : std::uint8_t { none, receive, send };

    operation operation_ = operation::none;
    std::uint8_t* receive_buffer_ = nullptr;
    const std::uint8_t* send_data_ = nullptr;
    std::size_t length_ = 0;  // receive capacity, or bytes to send
    std::size_t done_ = 0;    // bytes sent so far
    // Set by the poster after the fields above, read by the thread that
    // performs the operation before them: publishes the operation to it.
    std::atomic<bool> posted_{false};
    // Held by the poster while it arms the socket and by the performing
    // thread while it performs: the one happens-before edge between them
    // that does not rest on the kernel's epoll (which thread sanitizers
    // cannot see for a re-arm).
    std::mutex arming_;
};

enum class completion_kind : std::uint8_t { received, sent, quit };

// One finished operation. Cheap to copy.
struct completion {
    completion_kind kind = completion_kind::quit;
    io_slot* slot = nullptr;  // null for quit
    std::size_t bytes = 0;    // received (0: the peer ended the stream), or the whole length sent
    int error = 0;            // errno of a failed operation, else 0
};

class completion_port {
public:
    // Creates the epoll set; see ok().
    completion_port();
    // Abandons posted operations. requires: no thread is in get().
    ~completion_port();
    completion_port(const completion_port&) = delete;
    completion_port& operator=(const completion_port&) = delete;

    // True iff the port was created.
    bool ok() const { return ready_; }

    // Posts a receive of up to `capacity` bytes into `buffer`; the
    // completion tells how many came. The socket must be non-blocking.
    // requires: no operation posted on the slot; capacity > 0.
    // false: the socket could not be watched (errno set); nothing posted.
    bool post_receive(io_slot& slot, std::uint8_t* buffer, std::size_t capacity);

    // Posts the send of all `length` bytes of `data`, in as many writes as
    // the socket needs; never raises SIGPIPE. The first writes are tried at
    // once on the calling thread; when they send it all, the completion is
    // queued, and a thread that drains this port takes it at its next get()
    // without waking another (any other caller wakes one).
    // requires: no operation posted on the slot.
    // false: the socket could not be watched (errno set); nothing posted.
    bool post_send(io_slot& slot, const std::uint8_t* data, std::size_t length);

    // Queues one quit completion.
    void post_quit();

    // Takes the oldest queued completion, or else waits on epoll up to
    // timeout_ms milliseconds (a negative timeout waits for ever) and
    // performs the operation whose socket is ready. false: none came in time.
    bool get(completion& out, int timeout_ms);

private:
    // Performs the slot's posted operation: true when it finished into
    // `done` (its socket left disarmed), false when it waits for its socket
    // again or no operation is posted.
    bool perform(io_slot& slot, completion& done);
    // Publishes a posted operation and arms its socket in epoll (adding it
    // when epoll does not know it). false: epoll refused; nothing is posted.
    bool publish(io_slot& slot, std::uint32_t events);
    // epoll_ctl `operation` (add or modify) of the slot's socket for
    // `events`, one-shot. false: refused (errno set).
    bool watch(io_slot& slot, int operation, std::uint32_t events);
    // Queues a completion; `wake` wakes one thread waiting in get().
    void push(const completion& done, bool wake);
    // Takes the oldest queued completion; false when none is queued.
    bool take_queued(completion& out);
    void wake_one();
    // Writes what the socket takes now; true when finished (sent or failed).
    static bool write_some(io_slot& slot, completion& done);

    int epoll_ = -1;
    int wake_ = -1;  // eventfd whose every write wakes one thread in get()
    bool ready_ = false;

    std::mutex queue_lock_;
    std::deque<completion> queue_;
    std::atomic<std::size_t> queued_{0};  // queue_.size(), read without the lock
};

}  // namespace orin::platform
