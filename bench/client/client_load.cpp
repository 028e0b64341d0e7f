// vyr_client_load: drives a running vyr_server with N connections, one
// request in flight per connection, and reports requests per second and
// latency percentiles.
//
//   vyr_client_load [--one-thread] PORT USER PASSWORD fill KEYS CONNECTIONS
//       creates the map "m" (i64 -> i64) and inserts the keys 0..KEYS-1
//   vyr_client_load [--one-thread] PORT USER PASSWORD get KEYS CONNECTIONS REQUESTS
//       REQUESTS commands `get "m" eq k` in all, k drawn from 0..KEYS-1
//   vyr_client_load [--one-thread] PORT USER PASSWORD ins KEYS CONNECTIONS REQUESTS
//       REQUESTS commands `ins "m" k k` in all, each k a new key above
//       every key used so far (KEYS is the first one)
//
// By default every connection is libvyr_client_lib.so on a thread of its
// own; --one-thread runs them all on one thread, as redis-benchmark does.
// Output, one line: workload connections requests seconds rps p50_us p99_us
// failures (requests counts the answered ones; a connection stops at its
// first failed command). Exit code 1 when a connection cannot log in or a
// command fails.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/client/event_driver.h"
#include "bench/client/library_driver.h"
#include "bench/client/load_plan.h"

namespace {

using load_bench::load_options;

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

}  // namespace

int main(int argc, char** argv) {
    const bool one_thread = argc > 1 && std::strcmp(argv[1], "--one-thread") == 0;
    load_options options;
    if (!read_options(argc - (one_thread ? 1 : 0), argv + (one_thread ? 1 : 0), options)) {
        std::fprintf(stderr,
                     "usage: vyr_client_load [--one-thread] PORT USER PASSWORD fill|get|ins KEYS CONNECTIONS [REQUESTS]\n");
        return 2;
    }
    if (options.workload == "fill" && !load_bench::create_map(options)) {
        std::fprintf(stderr, "vyr_client_load: the map \"m\" could not be created\n");
        return 1;
    }
    std::vector<load_bench::connection_result> results;
    const double seconds =
        one_thread ? load_bench::run_one_thread(options, results) : load_bench::run_library_threads(options, results);
    return load_bench::report(options, results, seconds) ? 0 : 1;
}
