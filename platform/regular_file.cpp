#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace orin::platform {

regular_file::~regular_file() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

open_outcome regular_file::open(const char* path) {
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead
    // of waiting for one; the type check below then refuses it.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return open_outcome::cannot_open;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        ::close(descriptor);
        return open_outcome::not_regular;
    }
    descriptor_ = descriptor;
    size_ = static_cast<std::uint64_t>(status.st_size);
    return open_outcome::opened;
}

bool regular_file::read(void* out, std::uint64_t length, std::uint64_t& got) {
    auto* bytes = static_cast<unsigned char*>(out);
    got = 0;
    while (got < length) {
        // One read call moves at most about 2 GB on this system.
        const std::uint64_t piece = std::min<std::uint64_t>(length - got, std::uint64_t{1} << 30);
        const ssize_t n = ::read(descriptor_, bytes + got, static_cast<std::size_t>(piece));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::uint64_t>(n);
    }
    return true;
}

}  // namespace orin::platform
