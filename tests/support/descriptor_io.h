// Bounded reads and whole writes on the descriptors a test shares with the
// programs it runs (pipes, a pseudo-terminal's controlling side), and the
// whole of a file those programs wrote.
#pragma once

#include <string>

namespace vyr_test {

// Milliseconds on the monotonic clock.
long long now_ms();

enum class piece_read {
    read,       // bytes were appended, or the wait was interrupted: try again
    closed,     // the other side has closed (end of stream, or an error)
    timed_out,  // nothing came before the deadline
};

// Appends what `fd` holds (up to 4 KiB) to `output`, waiting for it until
// `deadline_ms` on the monotonic clock.
piece_read read_piece(int fd, long long deadline_ms, std::string& output);

// Writes all of `bytes` to `fd`; false when a write is refused.
bool write_fully(int fd, const std::string& bytes);

// The bytes of the file at `path`; empty when it cannot be read.
std::string read_whole_file(const std::string& path);

}  // namespace vyr_test
