// Reader/writer lock for a lock that many threads take shared at once (the
// database lock every command takes): a shared hold touches only the
// holder's own reader slot, one cache line of its own, so readers on
// different cores do not pass one line between them as they would with a
// single reader count. The price is size (about 2 KB) and a writer that
// looks at every slot, so per-container locks keep the compact rw_lock.
//
// Writers are preferred: from the moment a writer asks, new readers wait
// until no writer is waiting or holding, so a steady stream of readers cannot
// starve a writer. Writers take turns among themselves.
// Not recursive: a thread must not take it twice in any mode. A shared hold
// must be released by the thread that took it (its slot is the thread's).
// Not copyable or movable (the address is the lock's identity).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace orin::platform {

class scalable_rw_lock {
public:
    // Reader slots; threads share a slot when there are more threads.
    static constexpr int reader_slot_count = 32;

    scalable_rw_lock() = default;
    scalable_rw_lock(const scalable_rw_lock&) = delete;
    scalable_rw_lock& operator=(const scalable_rw_lock&) = delete;

    void lock_shared();
    // Takes the lock shared only if that needs no wait; true iff taken.
    // A waiting writer makes it answer false (writers are preferred).
    bool try_lock_shared();
    // requires: the calling thread holds the lock shared.
    void unlock_shared();
    void lock_exclusive();
    // requires: the calling thread holds the lock exclusively.
    void unlock_exclusive();

private:
    struct alignas(64) reader_slot {
        std::atomic<std::uint32_t> holders{0};  // shared holds taken through this slot
    };

    reader_slot& own_slot();
    bool has_readers() const;
    // Gives up one hold of `slot`; wakes a waiting writer when there is one.
    void release(reader_slot& slot);

    reader_slot slots_[reader_slot_count];
    alignas(64) std::atomic<std::uint32_t> writers_{0};  // writers waiting or holding
    std::mutex writer_turn_;                            // held by the writer inside
    std::mutex wait_mutex_;                             // guards the two waits below
    std::condition_variable readers_drained_;           // a writer waits for readers to leave
    std::condition_variable writers_gone_;              // readers wait for writers to finish
};

// RAII holders of a scalable_rw_lock, shaped like rw_lock's.
class scalable_shared_guard {
public:
    explicit scalable_shared_guard(scalable_rw_lock& lock) : lock_(lock) { lock_.lock_shared(); }
    ~scalable_shared_guard() { lock_.unlock_shared(); }
    scalable_shared_guard(const scalable_shared_guard&) = delete;
    scalable_shared_guard& operator=(const scalable_shared_guard&) = delete;

private:
    scalable_rw_lock& lock_;
};

class scalable_exclusive_guard {
public:
    explicit scalable_exclusive_guard(scalable_rw_lock& lock) : lock_(lock) { lock_.lock_exclusive(); }
    ~scalable_exclusive_guard() { lock_.unlock_exclusive(); }
    scalable_exclusive_guard(const scalable_exclusive_guard&) = delete;
    scalable_exclusive_guard& operator=(const scalable_exclusive_guard&) = delete;

private:
    scalable_rw_lock& lock_;
};

}  // namespace orin::platform
