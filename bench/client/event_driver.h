// Drives the load the way redis-benchmark does: one thread runs every
// connection of the plan through a completion port, each connection with
// one request in flight. Answers are read with the clients' bounded
// decoder.
#pragma once

#include <vector>

#include "bench/client/load_plan.h"

namespace load_bench {

// Runs the plan; fills one result per connection and answers the seconds
// from the moment every connection had logged in to the last answer.
double run_one_thread(const load_options& options, std::vector<connection_result>& results);

}  // namespace load_bench
