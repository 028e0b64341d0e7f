// Reads console lines of any length into a fixed buffer without overflow.
// Not thread-safe; one reader per input stream.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

namespace orin::console {

// Longest line the console keeps: the line buffer is one MiB including the
// closing NUL.
inline constexpr std::size_t max_line_bytes = 1'048'575;

class line_reader {
public:
    enum class outcome {
        line,      // a line (possibly empty) was read; line() holds it
        too_long,  // the line was longer than the limit; it was consumed and dropped
        end,       // the input ended before another byte
    };

    // The reader does not own the stream, which must outlive it.
    // requires: capacity >= 1 (bytes a line may hold, before its NUL).
    explicit line_reader(std::FILE* input, std::size_t capacity = max_line_bytes);
    line_reader(const line_reader&) = delete;
    line_reader& operator=(const line_reader&) = delete;

    // Reads up to and including the next line end ("\n", not stored); a last
    // line without a line end counts as a line. Bytes past the capacity are
    // consumed without being stored. An interrupted or failed read that
    // leaves no byte counts as the end of input.
    outcome read();

    // The last line read, NUL-terminated in the buffer; valid until the next read.
    std::string_view line() const { return {buffer_.get(), length_}; }

private:
    std::FILE* input_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t length_ = 0;
};

}  // namespace orin::console
