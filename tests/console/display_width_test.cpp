/*
 * Checks display_width: printable ASCII counts one column, controls, DEL and the zero byte none,
 * and each multibyte UTF-8 character two whatever its byte length. A malformed or cut sequence
 * ends the walk with the width counted so far.
 */
#include "console/display_width.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DisplayWidth, CountsConsoleColumns) {
    struct width_case {
        const char* label;
        std::string text;
        std::uint64_t width;
    };
    // The mixed literal is split after its last hex escape so that b is not read as another hex
    // digit; it counts 1 + 2 + 1 = 4.
    const width_case cases[] = {
        {"empty", "", 0},
        {"ascii", "abc", 3},
        {"blank and tilde", " ~", 2},
        {"controls and delete", std::string("\t\x01\x7F\0", 4), 0},
        {"two chinese characters", "\xE4\xB8\xAD\xE6\x96\x87", 4},
        {"two-byte character", "\xC3\xA9", 2},
        {"four-byte character", "\xF0\xA0\x80\x80", 2},
        {"mixed", "a\xE4\xB8\xAD" "b", 4},
        {"stray continuation ends the walk", "ab\x80zz", 2},
        {"lead 0xF8 ends the walk", "a\xF8zz", 1},
        {"wrong continuation ends the walk", "a\xE4\x41\x41zz", 1},
        {"character cut by the end", "ab\xE4\xB8", 2},
    };
    for (const width_case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(orin::console::display_width(c.text), c.width);
    }
}

}  // namespace
