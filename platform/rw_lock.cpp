#include "platform/rw_lock.h"

#include <cstdlib>

namespace orin::platform {

namespace {
// A failing pthread call on a lock we own is a programming error (double
// unlock, unlock by a non-holder); there is no sound way to go on.
void check(int rc) {
    if (rc != 0) std::abort();
}
}  // namespace

rw_lock::rw_lock() {
    pthread_rwlockattr_t attr;
    check(pthread_rwlockattr_init(&attr));
    check(pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP));
    check(pthread_rwlock_init(&lock_, &attr));
    pthread_rwlockattr_destroy(&attr);
}

rw_lock::~rw_lock() { pthread_rwlock_destroy(&lock_); }

void rw_lock::lock_shared() { check(pthread_rwlock_rdlock(&lock_)); }
bool rw_lock::try_lock_shared() { return pthread_rwlock_tryrdlock(&lock_) == 0; }
void rw_lock::unlock_shared() { check(pthread_rwlock_unlock(&lock_)); }
void rw_lock::lock_exclusive() { check(pthread_rwlock_wrlock(&lock_)); }
void rw_lock::unlock_exclusive() { check(pthread_rwlock_unlock(&lock_)); }

}  // namespace orin::platform
