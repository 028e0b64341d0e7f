#include "core/srw_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using orin::lock_mode;
using orin::srw_guard;
using orin::platform::rw_lock;

// True iff a reader could take the lock right now (no holder in exclusive
// mode, no writer waiting).
bool free_for_readers(rw_lock& lock) {
    if (!lock.try_lock_shared()) return false;
    lock.unlock_shared();
    return true;
}

TEST(SrwGuard, ExclusiveIsReleasedOnTheNormalWayOut) {
    rw_lock lock;
    {
        srw_guard guard(lock, lock_mode::exclusive);
        EXPECT_TRUE(guard.is_held());
        EXPECT_FALSE(free_for_readers(lock));
        guard.release();
        EXPECT_FALSE(guard.is_held());
        EXPECT_TRUE(free_for_readers(lock));
        guard.release();  // a second release does nothing
    }
    EXPECT_TRUE(free_for_readers(lock));
}

TEST(SrwGuard, ReleasedInItsModeWhenLeftByAnException) {
    for (lock_mode mode : {lock_mode::shared, lock_mode::exclusive}) {
        SCOPED_TRACE(mode == lock_mode::shared ? "shared" : "exclusive");
        rw_lock lock;
        EXPECT_THROW(
            {
                srw_guard guard(lock, mode);
                EXPECT_EQ(free_for_readers(lock), mode == lock_mode::shared);
                throw std::runtime_error("holder fails");
            },
            std::runtime_error);
        // Had the shared hold leaked, the exclusive take below would block forever.
        lock.lock_exclusive();
        lock.unlock_exclusive();
    }
}

}  // namespace
