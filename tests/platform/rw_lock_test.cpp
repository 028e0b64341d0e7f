#include "platform/rw_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <random>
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

// Reads from a second thread turn the read bias on (a new lock has no pause).
void bias(rw_lock& lock) {
    { shared_lock_guard hold(lock); }
    std::thread other([&] { shared_lock_guard hold(lock); });
    other.join();
}

TEST(RwLock, ReadBiasComesWithASecondReaderThreadAndGoesWithAWriter) {
    rw_lock lock;
    for (int i = 0; i < 3; ++i) {
        shared_lock_guard hold(lock);
    }
    EXPECT_FALSE(lock.is_read_biased());
    bias(lock);
    EXPECT_TRUE(lock.is_read_biased());
    { exclusive_lock_guard hold(lock); }
    EXPECT_FALSE(lock.is_read_biased());
}

// Under the bias a reader leaves the pthread lock alone; a writer must still
// wait for it, and a reader arriving while the writer waits must queue
// behind the writer.
TEST(RwLock, WaitingWriterBlocksNewReadersUnderTheBias) {
    rw_lock lock;
    bias(lock);
    ASSERT_TRUE(lock.is_read_biased());
    lock.lock_shared();
    std::atomic<bool> writer_done{false};
    std::thread writer([&] {
        exclusive_lock_guard hold(lock);
        writer_done = true;
    });
    while (lock.try_lock_shared()) {  // until the writer holds or waits for the pthread lock
        lock.unlock_shared();
        std::this_thread::yield();
    }
    std::atomic<bool> reader_started{false};
    std::atomic<bool> reader_saw_writer_done{false};
    std::thread reader([&] {
        reader_started = true;
        shared_lock_guard hold(lock);
        reader_saw_writer_done = writer_done.load();
    });
    while (!reader_started) std::this_thread::yield();
    for (int i = 0; i < 100; ++i) std::this_thread::yield();  // let the reader reach the lock
    EXPECT_FALSE(writer_done.load());
    lock.unlock_shared();
    writer.join();
    reader.join();
    EXPECT_TRUE(writer_done.load());
    EXPECT_TRUE(reader_saw_writer_done.load());
}

// One thread holds many biased locks at once, so several of them share a
// column of its table row; releasing them in another order must give each
// back the way it was taken (a wrong release aborts, a slot left filled
// makes the writer below wait for ever).
TEST(RwLock, ManyLocksHeldTogetherAreReleasedTheWayTheyWereTaken) {
    std::array<rw_lock, 24> locks;
    for (rw_lock& lock : locks) bias(lock);
    for (rw_lock& lock : locks) lock.lock_shared();
    std::vector<rw_lock*> order;
    for (rw_lock& lock : locks) order.push_back(&lock);
    std::shuffle(order.begin(), order.end(), std::mt19937(24));
    for (rw_lock* lock : order) lock->unlock_shared();
    std::thread writer([&] {
        for (rw_lock& lock : locks) exclusive_lock_guard hold(lock);
    });
    writer.join();
    for (rw_lock& lock : locks) EXPECT_FALSE(lock.is_read_biased());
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

// Readers holding two of a few locks at once (taken in index order), and
// writers changing one now and then: no writer's section overlaps another
// section of its lock, and the plain (non-atomic) data the writers change
// is read without a race (the tsan preset checks that every hold orders the
// data). Writes are spread over the readers' progress, so that between two
// writes the readers bring the bias back.
TEST(RwLock, ReadersAndWritersNeverOverlap) {
    constexpr int lock_count = 12;
    constexpr int reader_threads = 12;
    constexpr int reader_rounds = 4000;
    constexpr int writer_threads = 2;
    constexpr int writes = 200;
    constexpr long rounds_between_writes = 100;
    struct guarded {
        rw_lock lock;
        long value = 0;  // changed under the exclusive hold only
        std::atomic<int> readers_inside{0};
        std::atomic<int> writers_inside{0};
    };
    std::array<guarded, lock_count> items;
    std::atomic<int> overlaps{0};
    std::atomic<long> rounds_done{0};
    std::atomic<long> read_sum{0};  // keeps the reads
    // A value read twice under one shared hold, with a pause between, must not change.
    const auto read = [&](guarded& item) {
        item.readers_inside.fetch_add(1);
        const long value = item.value;
        std::this_thread::yield();
        if (item.value != value || item.writers_inside.load() != 0) overlaps.fetch_add(1);
        item.readers_inside.fetch_sub(1);
        return value;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < reader_threads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(100 + t);
            long sum = 0;
            for (int i = 0; i < reader_rounds; ++i, rounds_done.fetch_add(1)) {
                // In index order: writers are preferred, so two readers taking
                // two locks in opposite orders could each wait behind a writer
                // that waits for the other.
                const unsigned a = random() % lock_count;
                const unsigned b = random() % lock_count;
                guarded& first = items[std::min(a, b)];
                guarded& second = items[std::max(a, b)];
                shared_lock_guard hold_first(first.lock);
                sum += read(first);
                if (&second == &first) continue;
                shared_lock_guard hold_second(second.lock);
                sum += read(second);
            }
            read_sum.fetch_add(sum);
        });
    }
    for (int t = 0; t < writer_threads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(200 + t);
            for (int i = 1; i <= writes; ++i) {
                while (rounds_done.load() < i * rounds_between_writes) std::this_thread::yield();
                guarded& item = items[random() % lock_count];
                exclusive_lock_guard hold(item.lock);
                if (item.writers_inside.fetch_add(1) != 0 || item.readers_inside.load() != 0) {
                    overlaps.fetch_add(1);
                }
                ++item.value;
                item.writers_inside.fetch_sub(1);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(overlaps.load(), 0);
    long written = 0;
    for (guarded& item : items) {
        exclusive_lock_guard hold(item.lock);
        written += item.value;
    }
    EXPECT_EQ(written, long{writer_threads} * writes);
}

}  // namespace
