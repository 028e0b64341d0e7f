/*
 * Checks command_text_of: with GB18030 input off the line passes through untouched, even invalid
 * bytes; with it on the line becomes UTF-8, a failure at the first character answers false, and a
 * later failure still answers true with empty text.
 */
#include "console/command_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orin::console::command_text_of;

TEST(CommandText, ConvertsOnlyGb18030InputAndDropsALineWhoseFirstCharacterFails) {
    struct text_case {
        const char* label;
        std::string line;
        bool gb18030_input;
        bool executed;
        std::string text;
    };
    const text_case cases[] = {
        {"utf-8 terminal: bytes pass through", "get \"\xE4\xB8\xAD\" all", false, true, "get \"\xE4\xB8\xAD\" all"},
        {"utf-8 terminal: invalid bytes pass too", "\x80" "abc", false, true, "\x80" "abc"},
        {"gb18030 terminal: converted", "ins m \"\xD6\xD0\"", true, true, "ins m \"\xE4\xB8\xAD\""},
        {"gb18030 terminal: first character fails", "\x80" "abc", true, false, ""},
        {"gb18030 terminal: a later character fails", "ab\xFF", true, true, ""},
    };
    for (const text_case& c : cases) {
        SCOPED_TRACE(c.label);
        // Seeded so that a call leaving text unchanged shows up; text is compared only when the
        // line is executed.
        std::string text = "left over";
        EXPECT_EQ(command_text_of(c.line, c.gb18030_input, text), c.executed);
        if (c.executed) {
            EXPECT_EQ(text, c.text);
        }
    }
}

}  // namespace
