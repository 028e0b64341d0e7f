#include "platform/completion_port.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <chrono>

namespace orin::platform {

namespace {

constexpr int max_events_per_wait = 64;

}  // namespace

completion_port::completion_port() {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0) return;
    epoll_event watch{};
    watch.events = EPOLLIN;
    watch.data.ptr = nullptr;  // the wake-up descriptor is the one entry without a slot
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &watch) != 0) return;
    loop_ = std::thread([this] { loop(); });
}

completion_port::~completion_port() {
    if (loop_.joinable()) {
        stopping_.store(true);
        const std::uint64_t one = 1;
        while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        loop_.join();
    }
    if (wake_ >= 0) ::close(wake_);
    if (epoll_ >= 0) ::close(epoll_);
}

bool completion_port::watch(io_slot& slot, int operation, std::uint32_t events) {
    epoll_event watched{};
    // One-shot: an operation is reported once, even before its socket is
    // removed again.
    watched.events = events | EPOLLONESHOT;
    watched.data.ptr = &slot;
    return ::epoll_ctl(epoll_, operation, slot.socket, &watched) == 0;
}

bool completion_port::publish(io_slot& slot, std::uint32_t events) {
    // Everything the loop thread reads is written before posted_ is set:
    // once epoll_ctl returns, the event may already be handled. The socket
    // is added for each operation and removed when it completes, so that
    // adding it orders the poster's work before the loop thread's.
    slot.posted_.store(true, std::memory_order_release);
    if (watch(slot, EPOLL_CTL_ADD, events)) return true;
    slot.posted_.store(false);  // not watched: the loop thread never saw it
    return false;
}

bool completion_port::post_receive(io_slot& slot, std::uint8_t* buffer, std::size_t capacity) {
    assert(!slot.posted_.load() && capacity > 0);
    slot.operation_ = io_slot::operation::receive;
    slot.receive_buffer_ = buffer;
    slot.length_ = capacity;
    return publish(slot, EPOLLIN);
}

bool completion_port::post_send(io_slot& slot, const std::uint8_t* data, std::size_t length) {
    assert(!slot.posted_.load());
    slot.operation_ = io_slot::operation::send;
    slot.send_data_ = data;
    slot.length_ = length;
    slot.done_ = 0;
    completion done;
    if (write_some(slot, done)) {
        push(done);
        return true;
    }
    return publish(slot, EPOLLOUT);
}

void completion_port::post_quit() { push(completion{}); }

bool completion_port::get(completion& out, int timeout_ms) {
    std::unique_lock<std::mutex> hold(queue_lock_);
    if (timeout_ms < 0) {
        queued_.wait(hold, [this] { return !queue_.empty(); });
    } else if (!queued_.wait_for(hold, std::chrono::milliseconds(timeout_ms), [this] { return !queue_.empty(); })) {
        return false;
    }
    out = queue_.front();
    queue_.pop_front();
    return true;
}

void completion_port::push(const completion& done) {
    {
        std::lock_guard<std::mutex> hold(queue_lock_);
        queue_.push_back(done);
    }
    queued_.notify_one();
}

bool completion_port::write_some(io_slot& slot, completion& done) {
    done = completion{completion_kind::sent, &slot, slot.length_, 0};
    while (slot.done_ < slot.length_) {
        const ssize_t wrote = ::send(slot.socket, slot.send_data_ + slot.done_, slot.length_ - slot.done_,
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (wrote >= 0) {
            slot.done_ += static_cast<std::size_t>(wrote);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
        done.error = errno;
        return true;
    }
    return true;
}

void completion_port::perform(io_slot& slot) {
    if (!slot.posted_.load(std::memory_order_acquire)) return;
    completion done;
    if (slot.operation_ == io_slot::operation::send) {
        if (!write_some(slot, done)) {
            if (watch(slot, EPOLL_CTL_MOD, EPOLLOUT)) return;
            done.error = errno;
        }
    } else {
        ssize_t got = 0;
        do {
            got = ::recv(slot.socket, slot.receive_buffer_, slot.length_, MSG_DONTWAIT);
        } while (got < 0 && errno == EINTR);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && watch(slot, EPOLL_CTL_MOD, EPOLLIN)) return;
        done = completion{completion_kind::received, &slot, got > 0 ? static_cast<std::size_t>(got) : 0,
                          got < 0 ? errno : 0};
    }
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, slot.socket, nullptr);
    slot.posted_.store(false, std::memory_order_relaxed);
    push(done);
}

void completion_port::loop() {
    std::array<epoll_event, max_events_per_wait> events;
    while (!stopping_.load()) {
        const int ready = ::epoll_wait(epoll_, events.data(), max_events_per_wait, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (int i = 0; i < ready; ++i) {
            auto* slot = static_cast<io_slot*>(events[static_cast<std::size_t>(i)].data.ptr);
            if (slot != nullptr) perform(*slot);
        }
    }
}

}  // namespace orin::platform
