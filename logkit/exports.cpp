// The library's twenty C exports over the one process-wide logger. Each export
// holds the one mutex for its whole run and calls the logger, which never
// locks, so an export that logs on its own behalf (set_enable) cannot
// deadlock.
#include <cstdarg>
#include <mutex>
#include <new>

#include "logkit/format_args.h"
#include "logkit/log_state.h"
#include "logkit/logkit.h"

namespace {

using orin::logkit::log_state;

// Made once and never destroyed: hosts may log from exit handlers and from
// threads still running while the process ends, and standard output may
// still buffer in the logger's block when the runtime flushes it at exit.
struct process_logger {
    orin::logkit::platform_environment environment;
    std::mutex lock;
    log_state state{environment};
};

process_logger& logger() {
    static process_logger* const instance = new process_logger;
    return *instance;
}

// Start-up at load: the process id, the console buffer and the start time
// are taken when the library is loaded, not at its first call.
[[maybe_unused]] __attribute__((constructor)) void start_logger_at_load() { logger(); }

// A null format is refused: nothing is written and the answer is 0.
int write_level(int level, const char* format, va_list list) {
    if (format == nullptr) return 0;
    process_logger& process = logger();
    const std::lock_guard<std::mutex> guard(process.lock);
    orin::logkit::va_format_args args(list);
    try {
        return process.state.write_level_line(level, format, args);
    } catch (const std::bad_alloc&) {
        return 0;  // a line that cannot be built is lost, as a failed send is
    }
}

bool is_on(unsigned char flag) { return flag != 0; }

template <typename Change>
void with_state(Change change) {
    process_logger& process = logger();
    const std::lock_guard<std::mutex> guard(process.lock);
    try {
        change(process.state);
    } catch (const std::bad_alloc&) {
        // Only set_enable's own line allocates; losing it changes no setting.
    }
}

}  // namespace

extern "C" {

int log_it(const char* format, ...) {
    va_list list;
    va_start(list, format);
    int written = 0;
    if (format != nullptr) {
        process_logger& process = logger();
        const std::lock_guard<std::mutex> guard(process.lock);
        orin::logkit::va_format_args args(list);
        try {
            written = process.state.write_plain(format, args);
        } catch (const std::bad_alloc&) {
            written = 0;
        }
    }
    va_end(list);
    return written;
}

int log_info(const char* format, ...) {
    va_list list;
    va_start(list, format);
    const int written = write_level(0, format, list);
    va_end(list);
    return written;
}

int log_note(const char* format, ...) {
    va_list list;
    va_start(list, format);
    const int written = write_level(1, format, list);
    va_end(list);
    return written;
}

int log_warn(const char* format, ...) {
    va_list list;
    va_start(list, format);
    const int written = write_level(2, format, list);
    va_end(list);
    return written;
}

int log_error(const char* format, ...) {
    va_list list;
    va_start(list, format);
    const int written = write_level(3, format, list);
    va_end(list);
    return written;
}

int log_fatal(const char* format, ...) {
    va_list list;
    va_start(list, format);
    const int written = write_level(4, format, list);
    va_end(list);
    return written;
}

void set_enable(unsigned char flag) {
    with_state([&](log_state& state) { state.set_enable(is_on(flag)); });
}

void set_max(int size) {
    with_state([&](log_state& state) { state.settings().max = size; });
}

void set_flush(unsigned char flag) {
    with_state([&](log_state& state) { state.settings().flush = is_on(flag); });
}

void set_with_hex(unsigned char flag) {
    with_state([&](log_state& state) { state.settings().with_hex = is_on(flag); });
}

void set_auto_endline(unsigned char flag) {
    with_state([&](log_state& state) { state.settings().auto_endline = is_on(flag); });
}

void set_log2file(const char* path, int length) {
    with_state([&](log_state& state) { state.set_log2file(path, length); });
}

void set_log2cmd(int64_t target) {
    with_state([&](log_state& state) { state.set_log2cmd(target); });
}

void set_log2tcp(const char* ip, uint16_t port) {
    with_state([&](log_state& state) { state.set_log2tcp(ip, port); });
}

void set_log2udp(const char* ip, uint16_t port) {
    with_state([&](log_state& state) { state.set_log2udp(ip, port); });
}

void set_mini_level(int level) {
    with_state([&](log_state& state) { state.settings().mini_level = level; });
}

void set_thread(unsigned char flag) {
    with_state([&](log_state& state) { state.settings().thread = is_on(flag); });
}

void set_cpu(unsigned char flag) {
    with_state([&](log_state& state) { state.settings().cpu = is_on(flag); });
}

void set_time(unsigned char flag) {
    with_state([&](log_state& state) { state.settings().time = is_on(flag); });
}

void set_count(unsigned char flag) {
    with_state([&](log_state& state) { state.settings().count = is_on(flag); });
}

}  // extern "C"
