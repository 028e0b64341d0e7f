// A small set of background threads that run submitted tasks in submission
// order; the server runs its delayed work (lifting login bans) on it.
// Thread safety: every public call may be made from any thread.
// Lifetime: stop() wakes the workers and joins them, so once it has returned
// no task of the pool runs any more and the objects the tasks use may be
// destroyed. A task that waits for a long time waits through
// sleep_unless_stopped(), which stop() interrupts, so stop never hangs on it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orin {

class task_pool {
public:
    // A unit of work without arguments or result. It must not throw: a
    // submitter that wants the result or the exception wraps its work in a
    // std::packaged_task and keeps the future.
    using task = std::function<void()>;

    static constexpr std::size_t default_worker_count = 4;

    // Starts `worker_count` workers. Throws std::system_error when a thread
    // cannot be started; the workers already running are stopped first.
    explicit task_pool(std::size_t worker_count = default_worker_count);

    // Stops the pool (see stop()).
    ~task_pool();

    task_pool(const task_pool&) = delete;
    task_pool& operator=(const task_pool&) = delete;

    // Queues `work` behind the tasks already waiting and wakes one idle
    // worker. At most worker_count tasks run at once; the others wait in
    // the queue. After stop the task is destroyed without running (the
    // future of a packaged task then reports a broken promise).
    void submit(task work);

    // Sets the stop flag, destroys every queued task without running it,
    // wakes idle workers and the tasks waiting in sleep_unless_stopped(), and
    // joins every worker, waiting for the tasks that are running to return.
    // Later calls return at once.
    // requires: not called from a task of this pool (a worker cannot join
    // itself).
    void stop();

    // Waits until `duration` has passed or the pool stops, whichever comes
    // first. True iff the whole duration passed; false means the pool is
    // stopping and the calling task should return without further work.
    bool sleep_unless_stopped(std::chrono::milliseconds duration);

private:
    void worker();

    std::mutex lock_;                   // guards queue_, stop_ and workers_
    std::condition_variable wake_;      // a task was queued, or stop was set
    std::condition_variable stopping_;  // stop was set: ends sleeping tasks
    std::deque<task> queue_;
    bool stop_ = false;
    std::vector<std::thread> workers_;
    std::mutex join_lock_;  // makes a second stop() wait until the joins end
};

}  // namespace orin
