/*
 * Runs one thread per connection through the client library. Each thread logs in, bumps ready and
 * spins until go is set, then sends its share one command at a time, timing each exec call. The
 * main thread sets go only once every thread has tried to log in, so login time stays out of the
 * measured seconds.
 */
#include "bench/client/library_driver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "client/vyr_client.h"

namespace load_bench {

namespace {

using clock_type = std::chrono::steady_clock;

// Runs connection `index`'s share once `go` is set.
void drive(const load_options& options, int index, std::atomic<int>& ready, const std::atomic<bool>& go,
           connection_result& out) {
    out.logged_in = connect_to_server("127.0.0.1", options.port, options.user, options.password);
    // Counted even when the login failed, so the main thread never waits on a thread that cannot
    // run.
    ready.fetch_add(1);
    while (!go.load()) std::this_thread::yield();
    if (!out.logged_in) return;
    std::mt19937_64 rng(seed_of(index));
    const std::uint64_t share = share_of(options, index);
    out.latencies_ns.reserve(share);
    for (std::uint64_t i = 0; i < share; ++i) {
        const std::string command = command_for(options, index, i, rng);
        const auto start = clock_type::now();
        // The latency covers only the exec call; building the command text is outside it.
        result_set* answer = exec(command.data(), static_cast<int>(command.size()));
        const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(clock_type::now() - start).count();
        if (answer == nullptr) {
            // A refused command or a lost connection: this connection stops.
            ++out.failures;
            break;
        }
        out.latencies_ns.push_back(static_cast<std::uint32_t>(std::min<std::int64_t>(took, UINT32_MAX)));
        del_datas(answer);
    }
    exit_to_server();
}

}  // namespace

bool create_map(const load_options& options) {
    if (!connect_to_server("127.0.0.1", options.port, options.user, options.password)) return false;
    const std::string create = "c map i64 i64 \"m\"";
    result_set* created = exec(create.data(), static_cast<int>(create.size()));
    del_datas(created);
    exit_to_server();
    return created != nullptr;
}

double run_library_threads(const load_options& options, std::vector<connection_result>& results) {
    results.assign(static_cast<std::size_t>(options.connections), connection_result{});
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    for (int c = 0; c < options.connections; ++c) {
        threads.emplace_back(drive, std::cref(options), c, std::ref(ready), std::cref(go),
                             std::ref(results[static_cast<std::size_t>(c)]));
    }
    while (ready.load() < options.connections) std::this_thread::yield();
    // The clock starts after every login attempt and stops when the last thread has joined,
    // including each thread's exit_to_server.
    const auto start = clock_type::now();
    go.store(true);
    for (std::thread& thread : threads) thread.join();
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

}  // namespace load_bench
