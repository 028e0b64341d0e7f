// Reads console lines of any length into a fixed buffer without overflow:
// as plain bytes from a stream, or, for prompted reads, from a line editor
// when the console runs at a terminal.
// Not thread-safe; one reader per input stream.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/line_editor.h"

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

    // The reader owns neither the stream nor the editor (null: none), which
    // must outlive it. The editor reads from the stream's terminal.
    // requires: capacity >= 1 (bytes a line may hold, before its NUL).
    explicit line_reader(std::FILE* input, std::size_t capacity = max_line_bytes,
                         platform::line_editor* editor = nullptr);
    line_reader(const line_reader&) = delete;
    line_reader& operator=(const line_reader&) = delete;

    // Reads up to and including the next line end ("\n", not stored) as
    // plain bytes, whether or not there is an editor; a last line without a
    // line end counts as a line. Bytes past the capacity are consumed
    // without being stored. An interrupted or failed read that leaves no
    // byte counts as the end of input.
    outcome read();

    // Shows `prompt` and reads the next line. With an editor, the editor
    // draws the prompt and the user edits the line there; without one, the
    // prompt goes to standard output and the line is read as read() does.
    // Standard output is flushed first either way.
    outcome read_prompted(const char* prompt);

    // The last line read, NUL-terminated in the buffer; valid until the next read.
    std::string_view line() const { return {buffer_.get(), length_}; }

private:
    std::FILE* input_;
    std::size_t capacity_;
    platform::line_editor* editor_;
    std::unique_ptr<char[]> buffer_;
    std::size_t length_ = 0;
    std::string edited_;  // the editor's last line, before it is measured and copied
};

}  // namespace orin::console
