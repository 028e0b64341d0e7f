/*
 * Tests task_pool. submit queues a callable for the pool's worker threads, and stop ends the pool
 * by destroying queued tasks unrun and joining the workers. sleep_unless_stopped waits unless the
 * pool stops. Tasks are wrapped in packaged_task so that a test can tell from the future whether a
 * task ran or was destroyed. busy_workers pins workers so that later tasks stay queued until it
 * releases them.
 */
#include "core/task_pool.h"

#include "core/startup_objects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using orin::task_pool;

// Occupies every worker of a pool with a task that waits for release(), so
// that tasks submitted afterwards stay queued until a worker is let go.
class busy_workers {
public:
    // The latch counts down once per started task and the constructor waits on it, so count must
    // not exceed the pool's workers or the constructor never returns.
    busy_workers(task_pool& pool, std::size_t count) : started_(static_cast<std::ptrdiff_t>(count)) {
        for (std::size_t i = 0; i < count; ++i) {
            gates_.push_back(std::make_shared<std::promise<void>>());
            std::shared_future<void> gate = gates_.back()->get_future().share();
            // Each task waits on its own gate, so workers can be let go one at a time.
            pool.submit([this, gate] {
                started_.count_down();
                gate.wait();
            });
        }
        started_.wait();
    }
    // Releasing in the destructor lets the pinned workers end, which stop needs before it can join
    // them.
    ~busy_workers() { release_all(); }

    void release(std::size_t i) {
        if (gates_[i]) {
            gates_[i]->set_value();
            // Resetting the promise makes a second release of the same worker do nothing.
            gates_[i].reset();
        }
    }
    void release_all() {
        for (std::size_t i = 0; i < gates_.size(); ++i) {
            release(i);
        }
    }

private:
    std::latch started_;
    std::vector<std::shared_ptr<std::promise<void>>> gates_;
};

// A task whose future tells whether it ran or was destroyed unrun.
std::future<void> submit_packaged(task_pool& pool, std::function<void()> work) {
    // packaged_task is move-only, so it is held by shared_ptr to keep the lambda copyable; if the
    // pool destroys the lambda unrun, the last owner goes away and the future reports
    // broken_promise.
    auto packaged = std::make_shared<std::packaged_task<void()>>(std::move(work));
    std::future<void> done = packaged->get_future();
    pool.submit([packaged] { (*packaged)(); });
    return done;
}

bool broken_promise(std::future<void>& done) {
    try {
        done.get();
    } catch (const std::future_error& error) {
        // Only a broken promise counts; a task that ran lets get return normally, and the function
        // gives false.
        return error.code() == std::future_errc::broken_promise;
    }
    return false;
}

TEST(TaskPool, QueuedTasksRunInSubmissionOrderAsAWorkerFreesUp) {
    task_pool pool;
    busy_workers busy(pool, task_pool::default_worker_count);

    std::mutex order_lock;
    std::vector<int> order;
    std::vector<std::future<void>> done;
    for (int i = 0; i < 8; ++i) {
        done.push_back(submit_packaged(pool, [&, i] {
            std::lock_guard guard(order_lock);
            order.push_back(i);
        }));
    }
    {
        std::lock_guard guard(order_lock);
        EXPECT_TRUE(order.empty()) << "a fifth task ran while four workers were busy";
    }

    // One free worker takes the queue strictly one task after the other.
    busy.release(0);
    for (auto& task_done : done) {
        task_done.get();
    }
    // The other workers stay pinned until busy is destroyed at the end of the test, so only worker
    // 0 could have run these.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(TaskPool, TaskSubmittedAfterStopNeverRuns) {
    task_pool pool;
    pool.stop();
    std::atomic<bool> ran{false};
    std::future<void> done = submit_packaged(pool, [&] { ran = true; });
    // Submitting after stop destroys the task at once, so its future is already broken.
    EXPECT_TRUE(broken_promise(done));
    EXPECT_FALSE(ran);
}

TEST(TaskPool, StopDestroysQueuedTasksWithoutRunningThem) {
    task_pool pool;
    auto busy = std::make_unique<busy_workers>(pool, task_pool::default_worker_count);

    std::atomic<int> ran{0};
    std::vector<std::future<void>> queued;
    for (int i = 0; i < 3; ++i) {
        queued.push_back(submit_packaged(pool, [&] { ++ran; }));
    }
    // stop runs on its own thread because it blocks while joining the pinned workers until busy is
    // reset below.
    std::thread stopper([&] { pool.stop(); });
    // A queued task's future becomes ready when stop destroys the task;
    // stop is still joining the busy workers at that point.
    for (auto& task_done : queued) {
        task_done.wait();
    }
    // Releasing the workers lets stop finish joining, so the join below returns.
    busy.reset();
    stopper.join();

    EXPECT_EQ(ran.load(), 0);
    for (auto& task_done : queued) {
        EXPECT_TRUE(broken_promise(task_done));
    }
}

TEST(TaskPool, StopInterruptsASleepingTaskAndJoinsIt) {
    task_pool pool;
    std::latch sleeping(1);
    std::atomic<int> answer{-1};
    pool.submit([&] {
        sleeping.count_down();
        // The year-long sleep can end within the test only through stop, and false means it was
        // cut short.
        answer = pool.sleep_unless_stopped(std::chrono::hours(24 * 365)) ? 1 : 0;
    });
    sleeping.wait();
    pool.stop();
    // stop joined the worker, so the task has finished and saw the stop.
    EXPECT_EQ(answer.load(), 0);
    // After stop, sleep_unless_stopped returns false at once rather than wait the hour.
    EXPECT_FALSE(pool.sleep_unless_stopped(std::chrono::hours(1)));
}

TEST(TaskPool, SleepOfZeroRunsOutWhileThePoolRuns) {
    task_pool pool;
    // A zero wait runs out at once and returns true while the pool runs.
    EXPECT_TRUE(pool.sleep_unless_stopped(std::chrono::milliseconds(0)));
}

TEST(TaskPool, StopsCleanlyAfterRunningTasksAndTwice) {
    std::atomic<int> ran{0};
    task_pool pool;
    std::vector<std::future<void>> done;
    for (int i = 0; i < 20; ++i) {
        done.push_back(submit_packaged(pool, [&] { ++ran; }));
    }
    for (auto& task_done : done) {
        task_done.get();
    }
    EXPECT_EQ(ran.load(), 20);
    pool.stop();
    // A second stop on a stopped pool returns without further effect.
    pool.stop();
}

TEST(TaskPool, ConcurrentStopsReturnOnlyAfterTheWorkersEnded) {
    task_pool pool;
    std::latch sleeping(1);
    std::atomic<bool> finished{false};
    pool.submit([&] {
        sleeping.count_down();
        pool.sleep_unless_stopped(std::chrono::hours(24));
        finished = true;
    });
    sleeping.wait();
    std::thread first([&] { pool.stop(); });
    // Both calls race to stop; finished is checked after each one returns, so neither may come
    // back before the sleeping task has ended.
    pool.stop();
    EXPECT_TRUE(finished);
    first.join();
    EXPECT_TRUE(finished);
}

TEST(TaskPool, ProcessPoolRunsTasks) {
    std::promise<std::thread::id> ran_on;
    std::future<std::thread::id> id = ran_on.get_future();
    orin::process_task_pool().submit([&] { ran_on.set_value(std::this_thread::get_id()); });
    // The pool from process_task_pool runs the task on a thread other than the test's.
    EXPECT_NE(id.get(), std::this_thread::get_id());
}

}  // namespace
