#include "platform/console_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/console.h"

namespace orin::platform {

namespace {

constexpr std::size_t read_bytes = 64 * 1024;
// How long the end of a line may take to arrive before the piece before it
// goes on alone (a prompt, or a message printed without a line end).
constexpr int line_end_wait_ms = 100;
// How often drain looks at the pipe, which tells no one when it fills.
constexpr std::chrono::milliseconds drain_tick(10);
// The console is written this much at a time: a pipe takes such a write
// whole or not at all, so a write still waiting has left none of its bytes
// in the console's pipe.
constexpr std::size_t console_piece_bytes = PIPE_BUF;

// Lines in `bytes`, a last piece without a line end counted as one.
std::uint64_t count_lines(std::string_view bytes) {
    const auto ends = static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    return ends + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

enum class wait_result { readable, timed_out, failed };

// Waits until `fd` can be read, for at most `timeout_ms` (-1: no limit).
wait_result wait_readable(int fd, int timeout_ms) {
    pollfd watched{fd, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, timeout_ms);
        if (ready > 0) return wait_result::readable;
        if (ready == 0) return wait_result::timed_out;
        if (errno != EINTR) return wait_result::failed;
    }
}

}  // namespace

console_relay::console_relay(int source, int console, std::size_t capacity_bytes, console_drop_report report)
    : source_(source), console_(console), capacity_(capacity_bytes), report_(report) {}

console_relay::~console_relay() {
    if (pump_thread_.joinable()) pump_thread_.join();
    if (console_thread_.joinable()) console_thread_.join();
    ::close(source_);
    ::close(console_);
}

bool console_relay::start() {
    try {
        pump_thread_ = std::thread([this] { pump(); });
        console_thread_ = std::thread([this] { write_console(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool console_relay::source_empty() const {
    int waiting = 0;
    return ::ioctl(source_, FIONREAD, &waiting) != 0 || waiting == 0;
}

void console_relay::offer(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
        if (queue_.size() + length <= capacity_) {
            queue_.append(bytes.data(), length);
        } else {
            ++dropped_;
        }
        bytes.remove_prefix(length);
    }
}

void console_relay::pump() {
    std::string carry;        // the start of a line whose end has not come yet
    bool discarding = false;  // dropping the rest of a line too long to queue
    const auto chunk = std::make_unique<char[]>(read_bytes);
    for (;;) {
        const wait_result waited = wait_readable(source_, carry.empty() ? -1 : line_end_wait_ms);
        {
            std::lock_guard<std::mutex> hold(lock_);
            in_hand_ = true;
        }
        bool ended = waited == wait_result::failed;
        if (waited == wait_result::readable) {
            const ssize_t got = ::read(source_, chunk.get(), read_bytes);
            if (got > 0) carry.append(chunk.get(), static_cast<std::size_t>(got));
            ended = got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN);
        }
        if (discarding) {
            const std::size_t end = carry.find('\n');
            discarding = end == std::string::npos;
            carry.erase(0, discarding ? carry.size() : end + 1);
        }
        // Whole lines go now; the piece after the last line end waits for
        // its end unless the source has ended or kept silent.
        const std::size_t last_end = carry.rfind('\n');
        const bool whole_only = waited == wait_result::readable && !ended;
        const std::size_t ready = !whole_only                     ? carry.size()
                                  : last_end == std::string::npos ? 0
                                                                  : last_end + 1;
        std::lock_guard<std::mutex> hold(lock_);
        offer(std::string_view(carry).substr(0, ready));
        carry.erase(0, ready);
        if (carry.size() > capacity_) {
            ++dropped_;  // a line longer than the whole queue can never be queued
            carry.clear();
            discarding = true;
        }
        in_hand_ = !carry.empty();
        source_ended_ = ended;
        changed_.notify_all();
        if (ended) return;
    }
}

bool console_relay::write_batch() {
    std::size_t done = 0;
    while (done < batch_.size()) {
        const std::size_t piece = std::min(batch_.size() - done, console_piece_bytes);
        if (!write_whole(console_, batch_.data() + done, piece)) return false;
        done += piece;
        std::lock_guard<std::mutex> hold(lock_);
        batch_written_ = done;
    }
    return true;
}

void console_relay::write_console() {
    bool console_gone = false;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return !queue_.empty() || source_ended_; });
            if (queue_.empty()) return;
            std::swap(batch_, queue_);  // batch_ is empty here: the queue keeps its buffer
            writing_ = true;
        }
        // A console that has gone away stays gone: what comes later is dropped.
        if (!console_gone) console_gone = !write_batch();
        std::uint64_t dropped = 0;
        {
            std::lock_guard<std::mutex> hold(lock_);
            batch_.clear();
            batch_written_ = 0;
            writing_ = false;
            if (report_ != nullptr) dropped = std::exchange(dropped_, 0);
            changed_.notify_all();
        }
        if (dropped > 0) report_(dropped);
    }
}

bool console_relay::drain(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        if (!in_hand_ && !writing_ && queue_.empty() && source_empty()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        changed_.wait_until(hold, std::min(deadline, now + drain_tick));
    }
}

std::uint64_t console_relay::lines_not_shown() {
    std::lock_guard<std::mutex> hold(lock_);
    return dropped_ + count_lines(queue_) + count_lines(std::string_view(batch_).substr(batch_written_));
}

namespace {

// Never destroyed: it serves the process to its end.
std::atomic<console_relay*> output_relay{nullptr};

}  // namespace

bool start_console_relay(std::size_t capacity_bytes, console_drop_report report) {
    std::fflush(stdout);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    const int console = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (console < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    auto relay = std::make_unique<console_relay>(ends[0], console, capacity_bytes, report);
    const bool moved = ::dup2(ends[1], STDOUT_FILENO) >= 0;
    ::close(ends[1]);
    if (!moved) return false;
    if (relay->start()) {
        output_relay.store(relay.release());
        return true;
    }
    // Standard output back on the console closes the pipe's last writer,
    // which ends whatever thread did start; the relay then closes its copy.
    ::dup2(console, STDOUT_FILENO);
    return false;
}

console_relay* standard_output_relay() { return output_relay.load(); }

}  // namespace orin::platform
