#include "platform/scalable_rw_lock.h"

#include "platform/thread_ordinal.h"

namespace orin::platform {

// A reader announces itself in its slot and then looks for writers; a writer
// announces itself in writers_ and then looks at the slots. Both steps are
// sequentially consistent, so of a reader and a writer arriving together at
// least one sees the other: the reader backs off, or the writer waits for it.

scalable_rw_lock::reader_slot& scalable_rw_lock::own_slot() { return slots_[thread_ordinal() % reader_slot_count]; }

bool scalable_rw_lock::has_readers() const {
    for (const reader_slot& slot : slots_) {
        if (slot.holders.load() != 0) return true;
    }
    return false;
}

void scalable_rw_lock::release(reader_slot& slot) {
    slot.holders.fetch_sub(1);
    if (writers_.load() != 0) {
        const std::lock_guard<std::mutex> guard(wait_mutex_);
        readers_drained_.notify_all();
    }
}

void scalable_rw_lock::lock_shared() {
    reader_slot& slot = own_slot();
    for (;;) {
        if (writers_.load() == 0) {
            slot.holders.fetch_add(1);
            if (writers_.load() == 0) return;
            release(slot);
        }
        std::unique_lock<std::mutex> wait(wait_mutex_);
        writers_gone_.wait(wait, [this] { return writers_.load() == 0; });
    }
}

bool scalable_rw_lock::try_lock_shared() {
    if (writers_.load() != 0) return false;
    reader_slot& slot = own_slot();
    slot.holders.fetch_add(1);
    if (writers_.load() == 0) return true;
    release(slot);
    return false;
}

void scalable_rw_lock::unlock_shared() { release(own_slot()); }

void scalable_rw_lock::lock_exclusive() {
    writers_.fetch_add(1);
    writer_turn_.lock();
    std::unique_lock<std::mutex> wait(wait_mutex_);
    readers_drained_.wait(wait, [this] { return !has_readers(); });
}

void scalable_rw_lock::unlock_exclusive() {
    writer_turn_.unlock();
    if (writers_.fetch_sub(1) == 1) {
        const std::lock_guard<std::mutex> guard(wait_mutex_);
        writers_gone_.notify_all();
    }
}

}  // namespace orin::platform
