/*
 * Fills one owned buffer per line: read() takes bytes with getc, stores at most capacity_ of them
 * and counts one past that to flag an overlong line, while read_prompted() either prints the
 * prompt and defers to read() or copies the editor's line in after measuring it.
 */
#include "console/line_reader.h"

#include <cstring>

namespace orin::console {

// Allocates capacity + 1 zeroed bytes, so a full line still has room for its NUL.
line_reader::line_reader(std::FILE* input, std::size_t capacity, platform::line_editor* editor)
    : input_(input), capacity_(capacity), editor_(editor), buffer_(new char[capacity + 1]()) {}

line_reader::outcome line_reader::read() {
    length_ = 0;
    buffer_[0] = '\0';
    std::size_t seen = 0;
    int byte = std::getc(input_);
    if (byte == EOF) return outcome::end;
    while (byte != EOF && byte != '\n') {
        if (seen < capacity_) buffer_[seen] = static_cast<char>(byte);
        if (seen <= capacity_) ++seen;  // capacity_ + 1 marks "too long" and never wraps
        byte = std::getc(input_);
    }
    // An overlong line returns with length_ still 0, so line() is then empty.
    if (seen > capacity_) return outcome::too_long;
    length_ = seen;
    buffer_[length_] = '\0';
    return outcome::line;
}

line_reader::outcome line_reader::read_prompted(const char* prompt) {
    if (editor_ == nullptr) std::fputs(prompt, stdout);
    std::fflush(stdout);
    if (editor_ == nullptr) return read();
    length_ = 0;
    buffer_[0] = '\0';
    if (!editor_->read_line(prompt, edited_)) return outcome::end;
    if (edited_.size() > capacity_) return outcome::too_long;
    std::memcpy(buffer_.get(), edited_.data(), edited_.size());
    length_ = edited_.size();
    buffer_[length_] = '\0';
    return outcome::line;
}

}  // namespace orin::console
