// What every engine fuzz target checks of a command's answer: an answered
// command's columns are read back to their last byte (so that a cell
// claiming more than it holds is caught by the address sanitizer), and a
// refused command must have left the answer empty.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/result_set.h"

namespace orin::fuzz {

inline void check_answer(bool done, const orin::result_set& answer) {
    if (!done) {
        if (answer.count != 0) std::abort();
        return;
    }
    std::uint64_t sum = 0;
    for (std::uint64_t c = 0; c < answer.count; ++c) {
        const orin::result_column& column = answer[c];
        for (std::uint64_t i = 0; i < column.name.size; ++i) sum += static_cast<unsigned char>(column.name.data[i]);
        for (std::uint64_t r = 0; r < column.row_count(); ++r) {
            const orin::result_cell& cell = column.cells[r];
            for (std::uint8_t byte : cell.value) sum += byte;
            for (std::uint16_t i = 0; i < cell.text_length; ++i) sum += static_cast<unsigned char>(cell.text[i]);
        }
    }
    volatile std::uint64_t sink = sum;
    (void)sink;
}

}  // namespace orin::fuzz
