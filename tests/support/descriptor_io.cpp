/*
 * Waits on a descriptor with poll against a monotonic deadline and appends at most one 4 KiB read
 * per call, so callers loop on read_piece until it answers closed or timed_out; write_fully loops
 * over partial writes, and read_whole_file copies a file's bytes in binary mode.
 */
#include "tests/support/descriptor_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

namespace vyr_test {

long long now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

piece_read read_piece(int fd, long long deadline_ms, std::string& output) {
    // The time left is worked out anew on each call, so a caller looping on read_piece keeps one
    // deadline for all its reads: deadline 5000 at now 4200 polls for 800 ms.
    const long long left = deadline_ms - now_ms();
    if (left <= 0) return piece_read::timed_out;
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left));
    // An interrupted poll counts as read, so the caller tries again within its deadline.
    if (ready < 0) return errno == EINTR ? piece_read::read : piece_read::closed;
    if (ready == 0) return piece_read::timed_out;
    char chunk[4096];
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
        output.append(chunk, static_cast<std::size_t>(got));
        return piece_read::read;
    }
    // A read of zero bytes is the end of the stream.
    return got < 0 && errno == EINTR ? piece_read::read : piece_read::closed;
}

bool write_fully(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + sent, bytes.size() - sent);
        // An interrupted write is retried; a partial write advances sent and loops for the rest.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string read_whole_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace vyr_test
