// What vyr_client_load runs and what it measured: the options, the command
// of each request, each connection's share, and the report line.
// Not thread-safe: each connection's result belongs to the thread driving it.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace load_bench {

struct load_options {
    int port = 0;
    const char* user = nullptr;
    const char* password = nullptr;
    std::string workload;  // "fill", "get" or "ins"
    std::uint64_t keys = 0;
    int connections = 1;
    std::uint64_t requests = 0;  // in all, over every connection
};

// What one connection did.
struct connection_result {
    std::vector<std::uint32_t> latencies_ns;  // one per answered request
    std::uint64_t failures = 0;
    bool logged_in = false;
};

// The command text of request i of connection `index`.
std::string command_for(const load_options& options, int index, std::uint64_t i, std::mt19937_64& rng);

// The seed of connection `index`'s key drawing.
inline std::uint64_t seed_of(int index) { return 20261217u + static_cast<std::uint64_t>(index); }

// How many of the requests connection `index` sends.
std::uint64_t share_of(const load_options& options, int index);

// Prints "workload connections requests seconds rps p50_us p99_us failures";
// answers true iff every connection logged in and no command failed.
bool report(const load_options& options, std::vector<connection_result>& results, double seconds);

}  // namespace load_bench
