#include "console/line_reader.h"

namespace orin::console {

line_reader::line_reader(std::FILE* input, std::size_t capacity)
    : input_(input), capacity_(capacity), buffer_(new char[capacity + 1]()) {}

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
    if (seen > capacity_) return outcome::too_long;
    length_ = seen;
    buffer_[length_] = '\0';
    return outcome::line;
}

}  // namespace orin::console
