/*
 * Implements the logger: a level line gets a prefix from the enabled fields and the line counter,
 * then a message formatted into the room left under max, and goes to the first sink set in the
 * order UDP, TCP, log file, console. Plain text skips both sockets. The setters open or replace
 * sinks only while enabled, and the destructor closes the log file and both sockets.
 */
#include "logkit/log_state.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "logkit/log_format.h"
#include "logkit/log_prefix.h"
#include "logkit/sink_socket.h"

namespace orin::logkit {

namespace {

constexpr std::size_t console_buffer_bytes = 4096;

// Integer division truncates, so 2500 ns gives 2 µs.
std::int64_t whole_us(std::int64_t ns) { return ns / 1000; }

}  // namespace

// The console target starts as this process's id, so console output is on from the start. The
// last-line time is initialised from the start time, which relies on start_time_ns_ being declared
// first, so the first line's two elapsed values are equal.
log_state::log_state(log_environment& environment, std::FILE* console)
    : environment_(environment),
      console_(console),
      std_handle_(environment.process_id()),
      console_buffer_(std::make_unique<char[]>(console_buffer_bytes)),
      start_time_ns_(environment.monotonic_ns()),
      last_line_time_ns_(start_time_ns_) {}

log_state::~log_state() {
    if (log_file_ != nullptr) std::fclose(log_file_);
    platform::close_socket(tcp_sink_);
    platform::close_socket(udp_sink_);
}

// A max below 1 acts as 1: lines and texts are then empty.
std::size_t log_state::buffer_bytes() const {
    return settings_.max < 1 ? 1 : static_cast<std::size_t>(settings_.max);
}

int log_state::write_level_line(int level, const char* format, format_args& args) {
    // Returning here skips the counter increment, so dropped lines leave no gap in the numbering.
    if (!enable_log_ || level < settings_.mini_level) return 0;
    const prefix_fields fields{settings_.time, settings_.cpu, settings_.thread, settings_.count};
    prefix_values values;
    if (fields.time) values.now = environment_.local_now();
    if (fields.cpu) {
        const std::int64_t now = environment_.monotonic_ns();
        values.us_since_start = whole_us(now - start_time_ns_);
        values.us_since_last_line = whole_us(now - last_line_time_ns_);
    }
    if (fields.thread) values.thread_id = environment_.thread_id();
    // The prefix shows the counter before the increment below, so the first line carries 0.
    values.counter = line_counter_;
    std::string line = build_prefix(fields, values, level);

    // The message is formatted straight behind the prefix with the room that
    // is left, which cuts it exactly where the line reaches max - 1 bytes.
    const std::size_t room = buffer_bytes() - 1;
    // With max 1, room is 0, so the prefix is cut to nothing and the message buffer holds only its
    // terminator.
    if (line.size() > room) line.resize(room);
    // With max 1024 and a 40-byte prefix: room 1023, message_room 983, and a 984-byte buffer that
    // includes the terminator.
    const std::size_t message_room = room - line.size();
    auto message = std::make_unique_for_overwrite<char[]>(message_room + 1);
    ++line_counter_;
    std::size_t stored = 0;
    log_format(settings_.with_hex, message.get(), message_room + 1, format, args, &stored);
    // Only the `stored` bytes are appended, so a message cut short by the limit or by a format
    // fault adds no terminator or garbage.
    line.append(message.get(), stored);
    last_line_time_ns_ = environment_.monotonic_ns();

    deliver_level_line(line.data(), line.size());
    return static_cast<int>(line.size());
}

int log_state::write_plain(const char* format, format_args& args) {
    if (!enable_log_) return 0;
    const std::size_t limit = buffer_bytes();
    auto message = std::make_unique_for_overwrite<char[]>(limit);
    std::size_t stored = 0;
    log_format(false, message.get(), limit, format, args, &stored);
    deliver_plain(message.get(), stored);
    return static_cast<int>(stored);
}

int log_state::write_own_plain(const char* format, ...) {
    va_list list;
    va_start(list, format);
    va_format_args args(list);
    const int written = write_plain(format, args);
    va_end(list);
    return written;
}

void log_state::set_enable(bool on) {
    enable_log_ = on;
    // This runs after the flag is stored, and write_plain returns 0 while disabled, so the line
    // appears only when switching on.
    write_own_plain("set_enable_log(enable_log@0x%p, std_handle@0x%p) with f = '%s', pid = %d\n",
                    static_cast<const void*>(&enable_log_), static_cast<const void*>(&std_handle_),
                    on ? "T" : "F", static_cast<int>(std_handle_));
}

void log_state::set_log2file(const char* path, int length) {
    // Lengths of 256 or more are rejected, so the zeroed 256-byte name always keeps a terminating
    // zero after the copy.
    if (!enable_log_ || length < 0 || static_cast<std::size_t>(length) >= log_file_name_bytes) return;
    if (path == nullptr && length > 0) return;
    char name[log_file_name_bytes] = {};
    if (length > 0) std::memcpy(name, path, static_cast<std::size_t>(length));
    // The new file is opened before the old one is closed, so a failed open leaves the current log
    // file in use.
    std::FILE* opened = std::fopen(name, "ab");
    if (opened == nullptr) return;
    if (log_file_ != nullptr) std::fclose(log_file_);
    log_file_ = opened;
    std::memcpy(log_file_name_, name, sizeof name);
}

void log_state::set_log2cmd(std::int64_t target) {
    if (!enable_log_) return;
    // A target of -1 is stored as is and equals no_console, which stops console delivery.
    std_handle_ = target;
    if (target == 0) {
        std_handle_ = environment_.process_id();
        // The console stream is given the logger's own 4096-byte block, fully buffered.
        std::setvbuf(console_, console_buffer_.get(), _IOFBF, console_buffer_bytes);
    }
    // Any other target than 0 and -1 names another process's console; the
    // output still goes to standard output, so there is nothing to attach.
}

void log_state::set_log2tcp(const char* ip, std::uint16_t port) {
    if (!enable_log_ || tcp_sink_ != platform::invalid_socket) return;
    tcp_sink_ = open_sink_socket(ip, port, true, console_);
}

void log_state::set_log2udp(const char* ip, std::uint16_t port) {
    if (!enable_log_ || udp_sink_ != platform::invalid_socket) return;
    udp_sink_ = open_sink_socket(ip, port, false, console_);
}

void log_state::deliver_level_line(const char* bytes, std::size_t length) {
    if (udp_sink_ != platform::invalid_socket) {
        // Exactly one sink receives each line; the log file and console get nothing while any
        // socket is set.
        platform::send_bytes(udp_sink_, bytes, length);
    } else if (tcp_sink_ != platform::invalid_socket) {
        deliver_to_tcp(bytes, length);
    } else if (log_file_ != nullptr) {
        std::fwrite(bytes, 1, length, log_file_);
        if (settings_.flush) std::fflush(log_file_);
    } else if (std_handle_ != no_console) {
        deliver_to_console(bytes, length);
    }
}

// Fire and forget: a failed send loses the line; a peer that has stopped
// reading costs at most a second per line, and a few such lines end the sink.
void log_state::deliver_to_tcp(const char* bytes, std::size_t length) {
    // With tcp_time_outs_before_close at 3, the first two consecutive timeouts return, and the
    // third closes the sink so later lines fall through to the file or console. A whole send
    // resets the run, and a failure leaves it unchanged.
    switch (platform::send_within_timeout(tcp_sink_, bytes, length)) {
        case platform::send_result::whole:
            tcp_time_outs_ = 0;
            return;
        case platform::send_result::failed:
            return;
        case platform::send_result::timed_out:
            if (++tcp_time_outs_ < tcp_time_outs_before_close) return;
            platform::close_socket(tcp_sink_);
            tcp_sink_ = platform::invalid_socket;
            tcp_time_outs_ = 0;
            return;
    }
}

void log_state::deliver_plain(const char* bytes, std::size_t length) {
    if (log_file_ != nullptr) {
        std::fwrite(bytes, 1, length, log_file_);
        if (settings_.flush) std::fflush(log_file_);
    } else if (std_handle_ != no_console) {
        deliver_to_console(bytes, length);
    }
}

void log_state::deliver_to_console(const char* bytes, std::size_t length) {
    std::fwrite(bytes, 1, length, console_);
    // The extra newline is written after the line and is not counted in the length the writers
    // return.
    if (settings_.auto_endline) std::fputc('\n', console_);
    if (settings_.flush) std::fflush(console_);
}

}  // namespace orin::logkit
