// The logger: its settings, its sinks (UDP socket, TCP socket, log file,
// console) and the two writers, level lines and plain text. The library keeps
// one for the process; tests make their own.
//
// Not thread-safe: the owner serialises every call (the library holds its one
// mutex across each export). The environment and the console stream must
// outlive the logger. The logger owns its log file and sink sockets and closes
// them when destroyed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "logkit/format_args.h"
#include "logkit/log_environment.h"
#include "platform/socket.h"

namespace orin::logkit {

// The switches that only store their argument.
struct log_settings {
    std::int32_t max = 1024;  // bytes of the line buffer; a line holds max - 1
    bool time = true;
    bool cpu = false;
    bool thread = false;
    bool count = false;
    bool with_hex = false;
    bool flush = false;
    bool auto_endline = false;
    std::int32_t mini_level = 0;
};

inline constexpr std::size_t log_file_name_bytes = 256;
inline constexpr int tcp_time_outs_before_close = 3;
inline constexpr std::int64_t no_console = -1;

class log_state {
public:
    // Reads the process id and the start time from `environment`; the console
    // target is standard output unless `console` says otherwise.
    explicit log_state(log_environment& environment, std::FILE* console = stdout);
    ~log_state();
    log_state(const log_state&) = delete;
    log_state& operator=(const log_state&) = delete;

    log_settings& settings() { return settings_; }

    // One level line (prefix and message) to the first sink set: UDP, TCP,
    // log file, console. Answers the line's length, or 0 when disabled or when
    // `level` is below mini_level (then nothing changes, not even the counter).
    // A malformed format leaves the message as stored before the fault.
    int write_level_line(int level, const char* format, format_args& args);

    // The message alone to the log file, else the console. Answers its length,
    // 0 while disabled.
    int write_plain(const char* format, format_args& args);

    // Stores the switch, then writes its own plain-text line (written only
    // when switching on, as plain text is not written while disabled).
    void set_enable(bool on);

    // Opens `length` bytes of `path` for appending as the log file. While
    // disabled, for a length outside 0..255, or when the new file cannot be
    // opened, the current log file stays as it is.
    void set_log2file(const char* path, int length);

    // Console target: 0 is this process (standard output fully buffered with
    // the logger's 4096-byte block), -1 no console output, anything else the
    // console of that process, which here is standard output as well.
    // Nothing while disabled. After target 0 the console stream buffers in a
    // block of this logger: the stream must be closed before the logger dies.
    void set_log2cmd(std::int64_t target);

    // Opens the TCP or UDP sink unless disabled or that sink is already set.
    // A failed attempt leaves the sink unset, so a later call tries again.
    // A TCP sink's line waits at most a second for room in the socket (a
    // line that does not fit in time is dropped, or cut); after
    // tcp_time_outs_before_close such lines in a row the sink is closed and
    // lines go to the next sink.
    void set_log2tcp(const char* ip, std::uint16_t port);
    void set_log2udp(const char* ip, std::uint16_t port);

    bool enabled() const { return enable_log_; }
    std::uint64_t line_counter() const { return line_counter_; }
    std::int64_t console_target() const { return std_handle_; }
    bool has_log_file() const { return log_file_ != nullptr; }
    const char* log_file_name() const { return log_file_name_; }
    bool has_tcp_sink() const { return tcp_sink_ != platform::invalid_socket; }
    bool has_udp_sink() const { return udp_sink_ != platform::invalid_socket; }

private:
    std::size_t buffer_bytes() const;
    int write_own_plain(const char* format, ...);
    void deliver_level_line(const char* bytes, std::size_t length);
    void deliver_to_tcp(const char* bytes, std::size_t length);
    void deliver_plain(const char* bytes, std::size_t length);
    void deliver_to_console(const char* bytes, std::size_t length);

    log_environment& environment_;
    std::FILE* console_;
    log_settings settings_;
    bool enable_log_ = true;
    std::int64_t std_handle_;
    std::unique_ptr<char[]> console_buffer_;
    std::FILE* log_file_ = nullptr;
    char log_file_name_[log_file_name_bytes] = {};
    platform::socket_handle tcp_sink_ = platform::invalid_socket;
    platform::socket_handle udp_sink_ = platform::invalid_socket;
    int tcp_time_outs_ = 0;  // lines in a row whose send timed out
    std::uint64_t line_counter_ = 0;
    std::int64_t start_time_ns_;
    std::int64_t last_line_time_ns_;
};

}  // namespace orin::logkit
