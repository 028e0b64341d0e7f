// What the local consoles print after running a command: the answer's
// table, then "execute time: N us", or "execute failed! and time: N us".
// N is whole microseconds (nanoseconds divided by 1000, toward zero) on the
// monotonic clock, covering the command and not its printing.
// The printers write to standard output; one console thread at a time.
#pragma once

#include <cstdint>

#include "core/result_set.h"

namespace orin::console {

// Measures one command from its construction. Cheap to copy.
class command_clock {
public:
    command_clock();
    // Whole microseconds since construction.
    std::int32_t elapsed_us() const;

private:
    std::int64_t start_ns_;
};

// Prints the answer's table (result_table_printer). false: the table text
// could not be allocated (what was printed of it stays).
bool print_answer(const result_set& answer);

// "execute time: %d us\n"
void print_execute_time(std::int32_t us);

// "execute failed! and time: %d us\n"
void print_execute_failed(std::int32_t us);

}  // namespace orin::console
