#include "core/task_pool.h"

#include <utility>

namespace orin {

task_pool::task_pool(std::size_t worker_count) {
    try {
        std::lock_guard guard(lock_);
        workers_.reserve(worker_count);
        for (std::size_t i = 0; i < worker_count; ++i) {
            workers_.emplace_back([this] { worker(); });
        }
    } catch (...) {
        // A std::thread that is still joinable when destroyed ends the
        // process, so the workers already started are joined first.
        stop();
        throw;
    }
}

task_pool::~task_pool() {
    stop();
}

void task_pool::submit(task work) {
    {
        std::lock_guard guard(lock_);
        if (stop_) {
            return;
        }
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void task_pool::stop() {
    std::lock_guard joining(join_lock_);
    std::deque<task> dropped;
    std::vector<std::thread> workers;
    {
        std::lock_guard guard(lock_);
        stop_ = true;
        dropped.swap(queue_);
        workers.swap(workers_);
    }
    wake_.notify_all();
    stopping_.notify_all();
    // Destroyed outside the lock: a task's destructor may call submit().
    dropped.clear();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

bool task_pool::sleep_unless_stopped(std::chrono::milliseconds duration) {
    std::unique_lock guard(lock_);
    return !stopping_.wait_for(guard, duration, [this] { return stop_; });
}

void task_pool::worker() {
    for (;;) {
        task next;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stop_ || !queue_.empty(); });
            // stop() empties the queue and submit() adds nothing after it,
            // so an empty queue here means the pool is stopping.
            if (queue_.empty()) {
                return;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        next();
    }
}

}  // namespace orin
