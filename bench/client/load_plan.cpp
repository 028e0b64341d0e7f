/*
 * Derives each connection's requests from the options and its index alone, so both drivers send
 * the same commands for the same plan, and merges the per-connection results into the report line.
 */
#include "bench/client/load_plan.h"

#include <algorithm>
#include <cstdio>

namespace load_bench {

namespace {

std::uint32_t percentile(std::vector<std::uint32_t>& values, double fraction) {
    if (values.empty()) return 0;
    // The index is fraction times the count, capped at the last element: for 1,000 latencies p99
    // is the value at index 990 once nth_element has put it in sorted position, reordering values
    // in place.
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

std::string command_for(const load_options& options, int index, std::uint64_t i, std::mt19937_64& rng) {
    if (options.workload == "get") return "get \"m\" eq " + std::to_string(rng() % options.keys);
    // fill: every connection takes every connections-th key; ins: a block of
    // fresh keys per connection above the filled ones.
    const auto connections = static_cast<std::uint64_t>(options.connections);
    // At least the largest share, so the key blocks of different connections never overlap.
    const std::uint64_t per_connection = options.requests / connections + 1;
    // With KEYS 1000, REQUESTS 10 and 4 connections (shares 3, 3, 2, 2, blocks of 3), ins
    // connection 1 inserts 1003 to 1005 and connection 3 inserts 1009 and 1010; fill with KEYS 10
    // gives connection 1 the keys 1, 5 and 9.
    const std::uint64_t key = options.workload == "fill" ? i * connections + static_cast<std::uint64_t>(index)
                                                          : options.keys + static_cast<std::uint64_t>(index) * per_connection + i;
    return "ins \"m\" " + std::to_string(key) + " " + std::to_string(key);
}

std::uint64_t share_of(const load_options& options, int index) {
    const auto n = static_cast<std::uint64_t>(options.connections);
    // The first requests % n connections take one extra: 10 requests over 4 connections give 3, 3,
    // 2, 2.
    return options.requests / n + (static_cast<std::uint64_t>(index) < options.requests % n ? 1 : 0);
}

bool report(const load_options& options, std::vector<connection_result>& results, double seconds) {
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
    return logged_in && failures == 0;
}

}  // namespace load_bench
