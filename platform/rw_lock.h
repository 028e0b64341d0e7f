// Reader/writer lock standing in for the slim reader/writer lock the engine
// was designed around: any number of shared holders or one exclusive holder.
// Writers are preferred: once a writer waits, new readers queue behind it, so
// a steady stream of readers cannot starve a writer.
//
// It is a writer-preferring pthread_rwlock_t with a read bias on top, so
// that readers on many cores do not all write the one reader count of the
// pthread lock. A lock that several threads read becomes read-biased: a
// reader then announces itself in a slot of its own thread's row of one
// process-wide table (a cache line per row) and leaves the pthread lock
// alone. A writer takes the pthread lock, turns the bias off and waits until
// no slot names the lock; for a while after that (a multiple of what the
// wait cost) the bias stays off, so a mix of reads and writes spends little
// on turning it off. A lock read by one thread at a time never becomes
// biased and costs what the pthread lock costs. The bias adds 24 bytes to
// the pthread lock; the table is 4 KiB per process.
//
// Not recursive: a thread must not take it twice in any mode. A shared hold
// must be released by the thread that took it (its slot is the thread's).
// Not copyable or movable (the address is the lock's identity).
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace orin::platform {

class rw_lock {
public:
    rw_lock();
    ~rw_lock();
    rw_lock(const rw_lock&) = delete;
    rw_lock& operator=(const rw_lock&) = delete;

    void lock_shared();
    // Takes the lock shared only if that needs no wait; true iff taken.
    // A waiting writer makes it answer false (writers are preferred).
    bool try_lock_shared();
    // requires: the calling thread holds the lock shared.
    void unlock_shared();
    void lock_exclusive();
    // requires: the calling thread holds the lock exclusively.
    void unlock_exclusive();

    // True iff shared holds currently go through the reader table (for tests
    // and benchmarks; the answer may be stale by the time it is read).
    bool is_read_biased() const;

private:
    // Shared holds through the table need the bias and no announced writer.
    static constexpr std::uint32_t read_biased = 1;
    static constexpr std::uint32_t writer_unit = 2;  // per announced writer

    bool try_lock_through_table();
    // The calling thread holds the pthread lock shared: a reader other than
    // the last one turns the bias on, unless a writer or the pause forbids.
    void note_reader();
    // The calling thread holds the pthread lock exclusively.
    void revoke_bias();

    pthread_rwlock_t lock_;
    std::atomic<std::uint32_t> mode_{0};          // read_biased | writer_unit * announced writers
    std::atomic<std::uint32_t> last_reader_{0};   // thread ordinal + 1 of the last reader through the pthread lock
    std::atomic<std::int64_t> bias_paused_until_{0};  // monotonic ns; no bias before then
    bool writer_announced_ = false;               // the exclusive holder's own note
};

// RAII holders; the engine takes locks only through these.
class shared_lock_guard {
public:
    explicit shared_lock_guard(rw_lock& lock) : lock_(lock) { lock_.lock_shared(); }
    ~shared_lock_guard() { lock_.unlock_shared(); }
    shared_lock_guard(const shared_lock_guard&) = delete;
    shared_lock_guard& operator=(const shared_lock_guard&) = delete;

private:
    rw_lock& lock_;
};

class exclusive_lock_guard {
public:
    explicit exclusive_lock_guard(rw_lock& lock) : lock_(lock) { lock_.lock_exclusive(); }
    ~exclusive_lock_guard() { lock_.unlock_exclusive(); }
    exclusive_lock_guard(const exclusive_lock_guard&) = delete;
    exclusive_lock_guard& operator=(const exclusive_lock_guard&) = delete;

private:
    rw_lock& lock_;
};

}  // namespace orin::platform
