#include "platform/rw_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using orin::platform::exclusive_lock_guard;
using orin::platform::rw_lock;
using orin::platform::shared_lock_guard;

TEST(RwLock, ReadersShareTheLock) {
    rw_lock lock;
    lock.lock_shared();
    EXPECT_TRUE(lock.try_lock_shared());
    lock.unlock_shared();
    lock.unlock_shared();
}

TEST(RwLock, ExclusiveHolderKeepsReadersOut) {
    rw_lock lock;
    lock.lock_exclusive();
    EXPECT_FALSE(lock.try_lock_shared());
    lock.unlock_exclusive();
    EXPECT_TRUE(lock.try_lock_shared());
    lock.unlock_shared();
}

// A writer that waits behind a reader must block later readers; without
// writer preference the probe below would keep succeeding and the test would
// time out instead of finishing.
TEST(RwLock, WaitingWriterBlocksNewReaders) {
    rw_lock lock;
    lock.lock_shared();
    std::atomic<bool> writer_done{false};
    std::thread writer([&] {
        exclusive_lock_guard hold(lock);
        writer_done = true;
    });
    while (lock.try_lock_shared()) {
        lock.unlock_shared();
        std::this_thread::yield();
    }
    EXPECT_FALSE(writer_done.load());
    lock.unlock_shared();
    writer.join();
    EXPECT_TRUE(writer_done.load());
}

TEST(RwLock, ExclusiveSectionsDoNotOverlap) {
    rw_lock lock;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                exclusive_lock_guard hold(lock);
                ++counter;
            }
        });
    }
    for (auto& th : threads) th.join();
    shared_lock_guard hold(lock);
    EXPECT_EQ(counter, 80000);
}

}  // namespace
