// Drives the load through libvyr_client_lib.so: one thread and one
// connection per connection of the plan, each sending its share one
// request at a time.
#pragma once

#include <vector>

#include "bench/client/load_plan.h"

namespace load_bench {

// Creates the map "m" (i64 -> i64) on a connection of its own.
// false: the login or the command failed.
bool create_map(const load_options& options);

// Runs the plan; fills one result per connection and answers the seconds
// from the moment every connection had logged in to the last answer.
double run_library_threads(const load_options& options, std::vector<connection_result>& results);

}  // namespace load_bench
