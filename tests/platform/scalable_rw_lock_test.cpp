#include "platform/scalable_rw_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using orin::platform::scalable_exclusive_guard;
using orin::platform::scalable_rw_lock;
using orin::platform::scalable_shared_guard;

TEST(ScalableRwLock, ReadersShareTheLock) {
    scalable_rw_lock lock;
    lock.lock_shared();
    EXPECT_TRUE(lock.try_lock_shared());
    std::thread other([&] {
        EXPECT_TRUE(lock.try_lock_shared());
        lock.unlock_shared();
    });
    other.join();
    lock.unlock_shared();
    lock.unlock_shared();
}

TEST(ScalableRwLock, ExclusiveHolderKeepsReadersOut) {
    scalable_rw_lock lock;
    lock.lock_exclusive();
    EXPECT_FALSE(lock.try_lock_shared());
    std::thread other([&] { EXPECT_FALSE(lock.try_lock_shared()); });
    other.join();
    lock.unlock_exclusive();
    EXPECT_TRUE(lock.try_lock_shared());
    lock.unlock_shared();
}

// A writer that waits behind a reader must block later readers; without
// writer preference the probe below would keep succeeding and the test would
// time out instead of finishing.
TEST(ScalableRwLock, WaitingWriterBlocksNewReaders) {
    scalable_rw_lock lock;
    lock.lock_shared();
    std::atomic<bool> writer_done{false};
    std::thread writer([&] {
        scalable_exclusive_guard hold(lock);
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

TEST(ScalableRwLock, ExclusiveSectionsDoNotOverlap) {
    scalable_rw_lock lock;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                scalable_exclusive_guard hold(lock);
                ++counter;
            }
        });
    }
    for (auto& th : threads) th.join();
    scalable_shared_guard hold(lock);
    EXPECT_EQ(counter, 80000);
}

// Readers (more threads than reader slots, so slots are shared) and writers
// mixed: a writer never sees a reader inside, a reader never sees a writer
// inside, and every thread finishes (no lost wake-up).
TEST(ScalableRwLock, ReadersAndWritersNeverOverlap) {
    constexpr int reader_threads = scalable_rw_lock::reader_slot_count + 4;
    constexpr int writer_threads = 3;
    constexpr int rounds = 2000;
    scalable_rw_lock lock;
    std::atomic<int> readers_inside{0};
    std::atomic<int> writers_inside{0};
    std::atomic<int> overlaps{0};
    long written = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < reader_threads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) {
                scalable_shared_guard hold(lock);
                readers_inside.fetch_add(1);
                if (writers_inside.load() != 0) overlaps.fetch_add(1);
                readers_inside.fetch_sub(1);
            }
        });
    }
    for (int t = 0; t < writer_threads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) {
                scalable_exclusive_guard hold(lock);
                if (writers_inside.fetch_add(1) != 0 || readers_inside.load() != 0) overlaps.fetch_add(1);
                ++written;
                writers_inside.fetch_sub(1);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(written, long{writer_threads} * rounds);
}

}  // namespace
