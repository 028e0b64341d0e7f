#include "platform/completion_port.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>

namespace orin::platform {

namespace {

// The port whose completions this thread takes (the last one it called
// get() on): a send it finishes at once needs no other thread woken.
thread_local const completion_port* drained_by_this_thread = nullptr;

}  // namespace

completion_port::completion_port() {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0) return;
    epoll_event watch{};
    // Edge-triggered: every write is reported once, to one waiting thread.
    watch.events = EPOLLIN | EPOLLET;
    watch.data.ptr = nullptr;  // the wake-up descriptor is the one entry without a slot
    ready_ = ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &watch) == 0;
}

completion_port::~completion_port() {
    if (wake_ >= 0) ::close(wake_);
    if (epoll_ >= 0) ::close(epoll_);
}

bool completion_port::watch(io_slot& slot, int operation, std::uint32_t events) {
    epoll_event watched{};
    // One-shot: an operation is reported once, then the socket stays
    // disarmed until the next one is posted, so no event names a slot
    // without an operation.
    watched.events = events | EPOLLONESHOT;
    watched.data.ptr = &slot;
    return ::epoll_ctl(epoll_, operation, slot.socket, &watched) == 0;
}

bool completion_port::publish(io_slot& slot, std::uint32_t events) {
    // Everything the performing thread reads is written before posted_ is
    // set: once epoll_ctl returns, the event may already be handled. A
    // socket stays known to epoll, disarmed, between its operations, so an
    // operation re-arms it; the kernel forgets it when it is closed, so a
    // socket it does not know (new, or a new one under a reused number) is
    // added. No state of the registration is kept here, so none can be
    // half made when the operation completes on another thread.
    std::lock_guard<std::mutex> hold(slot.arming_);
    slot.posted_.store(true, std::memory_order_release);
    if (watch(slot, EPOLL_CTL_MOD, events) || (errno == ENOENT && watch(slot, EPOLL_CTL_ADD, events))) return true;
    slot.posted_.store(false);  // not armed: no thread ever saw it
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
        push(done, drained_by_this_thread != this);
        return true;
    }
    return publish(slot, EPOLLOUT);
}

void completion_port::post_quit() { push(completion{}, true); }

bool completion_port::get(completion& out, int timeout_ms) {
    drained_by_this_thread = this;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (take_queued(out)) return true;
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            wait_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        // One event per wait, so that each ready socket goes to the thread
        // that takes it and the others stay free for the next.
        epoll_event event{};
        const int ready = ::epoll_wait(epoll_, &event, 1, wait_ms);
        if (ready < 0 && errno != EINTR) return false;
        if (ready == 0) return take_queued(out);
        auto* slot = static_cast<io_slot*>(event.data.ptr);
        if (ready == 1 && slot != nullptr && perform(*slot, out)) return true;
    }
}

bool completion_port::take_queued(completion& out) {
    if (queued_.load(std::memory_order_acquire) == 0) return false;
    bool more = false;
    {
        std::lock_guard<std::mutex> hold(queue_lock_);
        if (queue_.empty()) return false;
        out = queue_.front();
        queue_.pop_front();
        queued_.store(queue_.size(), std::memory_order_release);
        more = !queue_.empty();
    }
    if (more) wake_one();  // the rest may wait for a thread asleep in epoll
    return true;
}

void completion_port::push(const completion& done, bool wake) {
    {
        std::lock_guard<std::mutex> hold(queue_lock_);
        queue_.push_back(done);
        queued_.store(queue_.size(), std::memory_order_release);
    }
    if (wake) wake_one();
}

void completion_port::wake_one() {
    // The counter is never read back: under the edge-triggered watch each
    // write is one report, and 2^64 writes never come.
    const std::uint64_t one = 1;
    while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
    }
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

bool completion_port::perform(io_slot& slot, completion& done) {
    std::lock_guard<std::mutex> hold(slot.arming_);
    if (!slot.posted_.load(std::memory_order_acquire)) return false;
    if (slot.operation_ == io_slot::operation::send) {
        if (!write_some(slot, done)) {
            if (watch(slot, EPOLL_CTL_MOD, EPOLLOUT)) return false;
            done.error = errno;
        }
    } else {
        ssize_t got = 0;
        do {
            got = ::recv(slot.socket, slot.receive_buffer_, slot.length_, MSG_DONTWAIT);
        } while (got < 0 && errno == EINTR);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && watch(slot, EPOLL_CTL_MOD, EPOLLIN)) return false;
        done = completion{completion_kind::received, &slot, got > 0 ? static_cast<std::size_t>(got) : 0,
                          got < 0 ? errno : 0};
    }
    slot.posted_.store(false, std::memory_order_relaxed);
    return true;
}

}  // namespace orin::platform
