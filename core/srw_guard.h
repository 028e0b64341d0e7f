// srw_guard {lock, held}: gives a reader/writer lock back on every way out
// of its holder, in the mode it was taken. The holder takes the lock by
// making the guard; on its normal way out it may call release() early (for
// instance before answering), and the destructor releases the lock when the
// holder is left any other way, an exception included.
// Not copyable or movable: one guard per acquisition, on the holder's stack.
#pragma once

#include <cstdint>

#include "platform/rw_lock.h"

namespace orin {

enum class lock_mode : std::uint8_t { shared, exclusive };

class srw_guard {
public:
    // Takes `lock` in `mode` (waits until it is granted).
    srw_guard(platform::rw_lock& lock, lock_mode mode) : lock_(&lock), mode_(mode) {
        if (mode_ == lock_mode::exclusive) lock_->lock_exclusive();
        else lock_->lock_shared();
        held_ = 1;
    }
    ~srw_guard() { release(); }
    srw_guard(const srw_guard&) = delete;
    srw_guard& operator=(const srw_guard&) = delete;

    // Releases the lock in its mode when still held; later calls do nothing.
    void release() {
        if (held_ == 0) return;
        held_ = 0;
        if (mode_ == lock_mode::exclusive) lock_->unlock_exclusive();
        else lock_->unlock_shared();
    }

    bool is_held() const { return held_ != 0; }

private:
    platform::rw_lock* lock_;
    lock_mode mode_;
    std::uint8_t held_ = 0;
};

}  // namespace orin
