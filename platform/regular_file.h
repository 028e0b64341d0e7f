// A file opened for reading only when it is a regular file. A FIFO, a
// directory or a device is refused without ever being waited on: the open
// itself does not block, and the file's type is checked before anything is
// read. The size is taken once, when the file is opened.
// Owns its descriptor and closes it when destroyed. Not copyable; one
// thread at a time.
#pragma once

#include <cstdint>

namespace orin::platform {

enum class open_outcome { opened, cannot_open, not_regular };

class regular_file {
public:
    regular_file() = default;
    ~regular_file();
    regular_file(const regular_file&) = delete;
    regular_file& operator=(const regular_file&) = delete;

    // Opens path (a NUL-terminated name, relative to the current directory)
    // for reading. cannot_open: it cannot be opened (missing, no right);
    // not_regular: it opened but is no regular file, and is closed again.
    // requires: nothing is open yet.
    open_outcome open(const char* path);

    // The file's size in bytes when it was opened.
    std::uint64_t size() const { return size_; }

    // Reads up to length bytes at the current position into out and answers
    // how many were read: fewer than length only at the end of the file.
    // false: a read error (the bytes before it may be in out).
    // requires: the file is open.
    bool read(void* out, std::uint64_t length, std::uint64_t& got);

private:
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace orin::platform
