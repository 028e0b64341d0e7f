// Records what the installer writes through its log function, one entry per
// call, formatted as printf would; the tests compare the entries.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace vyr_test {

// The entries since the last clear_log(); one per call of record_log.
inline std::vector<std::string>& logged() {
    static std::vector<std::string> entries;
    return entries;
}

inline void clear_log() { logged().clear(); }

// A log function for the installer: formats and records; answers the length.
inline int record_log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(static_cast<std::size_t>(length < 0 ? 0 : length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    logged().push_back(text);
    return length;
}

}  // namespace vyr_test
