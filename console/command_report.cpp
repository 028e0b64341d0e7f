/*
 * Times a command on the monotonic clock and prints the answer's table and the timing line.
 * print_answer turns an allocation failure in the table printer into false, so the caller prints
 * the failure line instead.
 */
#include "console/command_report.h"

#include <cstdio>
#include <new>

#include "console/result_table_printer.h"
#include "platform/clock.h"

namespace orin::console {

command_clock::command_clock() : start_ns_(platform::monotonic_ns()) {}

std::int32_t command_clock::elapsed_us() const {
    // Integer division truncates: 1999 ns since construction gives 1 us.
    return static_cast<std::int32_t>((platform::monotonic_ns() - start_ns_) / 1000);
}

bool print_answer(const result_set& answer) {
    try {
        result_table_printer(answer);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void print_execute_time(std::int32_t us) { std::printf("execute time: %d us\n", us); }

void print_execute_failed(std::int32_t us) { std::printf("execute failed! and time: %d us\n", us); }

}  // namespace orin::console
