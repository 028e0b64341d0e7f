// vyr_client_load: drives a running vyr_server through libvyr_client_lib.so
// from N threads, one connection each, one request in flight per
// connection, and reports requests per second and latency percentiles.
//
//   vyr_client_load PORT USER PASSWORD fill KEYS CONNECTIONS
//       creates the map "m" (i64 -> i64) and inserts the keys 0..KEYS-1
//   vyr_client_load PORT USER PASSWORD get KEYS CONNECTIONS REQUESTS
//       REQUESTS commands `get "m" eq k` in all, k drawn from 0..KEYS-1
//   vyr_client_load PORT USER PASSWORD ins KEYS CONNECTIONS REQUESTS
//       REQUESTS commands `ins "m" k k` in all, each k a new key above
//       every key used so far (KEYS is the first one)
//
// Output, one line: workload connections requests seconds rps p50_us p99_us
// failures (requests counts the answered ones; a connection stops at its
// first failed command). Exit code 1 when a connection cannot log in or a
// command fails.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "client/vyr_client.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct load_options {
    int port = 0;
    const char* user = nullptr;
    const char* password = nullptr;
    std::string workload;
    std::uint64_t keys = 0;
    int connections = 1;
    std::uint64_t requests = 0;
};

// What one connection did.
struct connection_result {
    std::vector<std::uint32_t> latencies_ns;
    std::uint64_t failures = 0;
    bool logged_in = false;
};

// The command of request i of connection `index`.
std::string command_for(const load_options& options, int index, std::uint64_t i, std::mt19937_64& rng) {
    if (options.workload == "get") return "get \"m\" eq " + std::to_string(rng() % options.keys);
    // fill: every connection takes every connections-th key; ins: a block of
    // fresh keys per connection above the filled ones.
    const std::uint64_t per_connection = options.requests / static_cast<std::uint64_t>(options.connections) + 1;
    const std::uint64_t key = options.workload == "fill"
                                  ? i * static_cast<std::uint64_t>(options.connections) + static_cast<std::uint64_t>(index)
                                  : options.keys + static_cast<std::uint64_t>(index) * per_connection + i;
    return "ins \"m\" " + std::to_string(key) + " " + std::to_string(key);
}

// Runs this connection's share of the requests once `go` is set.
void drive(const load_options& options, int index, std::uint64_t share, std::atomic<int>& ready,
           const std::atomic<bool>& go, connection_result& out) {
    out.logged_in = connect_to_server("127.0.0.1", options.port, options.user, options.password);
    ready.fetch_add(1);
    while (!go.load()) std::this_thread::yield();
    if (!out.logged_in) return;
    std::mt19937_64 rng(20261217u + static_cast<std::uint64_t>(index));
    out.latencies_ns.reserve(share);
    for (std::uint64_t i = 0; i < share; ++i) {
        const std::string command = command_for(options, index, i, rng);
        const auto start = clock_type::now();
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

std::uint32_t percentile(std::vector<std::uint32_t>& values, double fraction) {
    if (values.empty()) return 0;
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

bool read_options(int argc, char** argv, load_options& options) {
    if (argc < 7) return false;
    options.port = std::atoi(argv[1]);
    options.user = argv[2];
    options.password = argv[3];
    options.workload = argv[4];
    options.keys = std::strtoull(argv[5], nullptr, 10);
    options.connections = std::atoi(argv[6]);
    options.requests = options.workload == "fill" ? options.keys : (argc >= 8 ? std::strtoull(argv[7], nullptr, 10) : 0);
    const bool known = options.workload == "fill" || options.workload == "get" || options.workload == "ins";
    return known && options.port > 0 && options.keys > 0 && options.connections > 0 && options.requests > 0;
}

// Creates the map "m" on a connection of its own.
bool create_map(const load_options& options) {
    if (!connect_to_server("127.0.0.1", options.port, options.user, options.password)) return false;
    const std::string create = "c map i64 i64 \"m\"";
    result_set* created = exec(create.data(), static_cast<int>(create.size()));
    del_datas(created);
    exit_to_server();
    return created != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    load_options options;
    if (!read_options(argc, argv, options)) {
        std::fprintf(stderr, "usage: vyr_client_load PORT USER PASSWORD fill|get|ins KEYS CONNECTIONS [REQUESTS]\n");
        return 2;
    }
    if (options.workload == "fill" && !create_map(options)) {
        std::fprintf(stderr, "vyr_client_load: the map \"m\" could not be created\n");
        return 1;
    }
    std::vector<connection_result> results(static_cast<std::size_t>(options.connections));
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    const std::uint64_t n = static_cast<std::uint64_t>(options.connections);
    for (int c = 0; c < options.connections; ++c) {
        const std::uint64_t share = options.requests / n + (static_cast<std::uint64_t>(c) < options.requests % n ? 1 : 0);
        threads.emplace_back(drive, std::cref(options), c, share, std::ref(ready), std::cref(go),
                             std::ref(results[static_cast<std::size_t>(c)]));
    }
    while (ready.load() < options.connections) std::this_thread::yield();
    const auto start = clock_type::now();
    go.store(true);
    for (std::thread& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(clock_type::now() - start).count();

    std::vector<std::uint32_t> all;
    std::uint64_t failures = 0;
    bool logged_in = true;
    for (connection_result& r : results) {
        all.insert(all.end(), r.latencies_ns.begin(), r.latencies_ns.end());
        failures += r.failures;
        logged_in = logged_in && r.logged_in;
    }
    const double rps = static_cast<double>(all.size()) / seconds;
    const std::uint32_t p50 = percentile(all, 0.50);
    const std::uint32_t p99 = percentile(all, 0.99);
    std::printf("%s %d %zu %.3f %.0f %.1f %.1f %llu\n", options.workload.c_str(), options.connections, all.size(),
                seconds, rps, p50 / 1000.0, p99 / 1000.0, static_cast<unsigned long long>(failures));
    return logged_in && failures == 0 ? 0 : 1;
}
