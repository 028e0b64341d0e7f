// Reader/writer lock standing in for the slim reader/writer lock the engine
// was designed around: any number of shared holders or one exclusive holder.
// Writers are preferred: once a writer waits, new readers queue behind it, so
// a steady stream of readers cannot starve a writer.
// Not recursive: a thread must not take it twice in any mode.
// Not copyable or movable (the address is the lock's identity).
#pragma once

#include <pthread.h>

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
    void unlock_shared();
    void lock_exclusive();
    void unlock_exclusive();

private:
    pthread_rwlock_t lock_;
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
