/*
 * Checks that orin::escape_control_bytes turns bytes 0x00-0x1f and 0x7f into \x plus two lowercase
 * hex digits. Every other byte, including space, tilde, backslash and bytes from 0x80 up, is
 * copied unchanged.
 */
#include "core/control_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapeControlBytes, ControlBytesBecomeHexAndEverythingElseStays) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"/var/db/plain name.qdb", "/var/db/plain name.qdb"},
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x01\x1f\x20\x7e\x7f", "\\x01\\x1f ~\\x7f"},
        {"line\r\nnext\t", "line\\x0d\\x0anext\\x09"},
        {"back\\slash", "back\\slash"},
        {"\xe5\xa4\xa9 \x80\xff", "\xe5\xa4\xa9 \x80\xff"},  // UTF-8 and high bytes are not control bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(orin::escape_control_bytes(c.text), c.shown);
    }
}

}  // namespace
