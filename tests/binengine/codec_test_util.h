// Helpers of the binary command codec tests: expected records written as
// spaced hex, and lines split into words the way the consoles split them.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "binengine/hex_text.h"
#include "binengine/split_command.h"

namespace binengine_test {

// "00 01 ff" -> "0001ff": expected records are written with blanks between
// the fields and compared as hex text, so a failure shows the bytes.
inline std::string compact(std::string_view spaced) {
    std::string out;
    for (const char c : spaced) {
        if (c != ' ') out.push_back(c);
    }
    return out;
}

inline std::string hex_of(std::string_view bytes) { return orin::db::nosql::hex_text(bytes); }

// One line and its words; the words view the line, which the object keeps.
struct split_line {
    std::string text;
    std::array<orin::db::nosql::command_token, orin::db::nosql::max_command_words> words;
    orin::db::nosql::unescaped_copies copies;
    std::size_t count = 0;

    explicit split_line(std::string_view line) : text(line) {
        count = orin::db::nosql::split_command(text.data(), text.size(), words, copies);
    }
    split_line(const split_line&) = delete;
    split_line& operator=(const split_line&) = delete;

    std::span<const orin::db::nosql::command_token> span() const { return std::span(words).first(count); }
};

}  // namespace binengine_test
