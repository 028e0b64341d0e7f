/*
 * Checks the console helpers: asking for another output code page still leaves UTF-8,
 * write_console passes every byte (an embedded NUL too) to standard output, the terminal codeset
 * query leaves the process's LC_CTYPE locale as it was, and the GB18030 converter turns exactly
 * one whole character into a code point. The write test points standard output at a pipe for the
 * one call and reads the pipe back once standard output is restored.
 */
#include "platform/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/gb18030_iconv.h"

namespace {

using namespace orin::platform;

TEST(Console, CodePageIsAlwaysUtf8) {
    EXPECT_TRUE(set_console_output_cp(936));
    EXPECT_EQ(console_output_cp(), utf8_code_page);
}

TEST(Console, WritesReachStandardOutputWhole) {
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    // Anything stdio still buffers must go out to the real standard output now, or it would land
    // in the pipe and spoil the comparison.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    // The length 12 keeps the NUL inside the string, and all of it must fit in the pipe, since
    // nothing reads it until write_console has returned.
    const std::string bytes = std::string("table\0bytes\n", 12) + std::string(3000, 'x');
    const bool written = write_console(bytes.data(), bytes.size());
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(pipe_ends[1]);
    // Both write ends, the pipe's own and the copy that was standard output, are closed by now, so
    // the loop below ends at end of stream instead of blocking.
    std::string read_back;
    char chunk[1024];
    ssize_t got = 0;
    while ((got = ::read(pipe_ends[0], chunk, sizeof chunk)) > 0) read_back.append(chunk, static_cast<std::size_t>(got));
    ::close(pipe_ends[0]);
    EXPECT_TRUE(written);
    EXPECT_EQ(read_back, bytes);
}

TEST(Console, CodesetQueryLeavesTheProcessLocaleAlone) {
    // setlocale may reuse the buffer it returns, so the name is copied before the query can run.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    ::setenv("LC_ALL", "C", 1);
    EXPECT_FALSE(terminal_codeset_is_gb18030());
    ::unsetenv("LC_ALL");
    EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), before);
}

TEST(Gb18030Iconv, DecodesWholeCharactersOnly) {
    gb18030_iconv converter;
    if (!converter.is_available()) GTEST_SKIP() << "the C library has no GB18030 converter";
    std::uint32_t code_point = 0;
    const unsigned char middle[2] = {0xD6, 0xD0};
    EXPECT_TRUE(converter.decode_one(middle, 2, code_point));
    EXPECT_EQ(code_point, 0x4E2Du);
    // Half a character fails, and the failure also sets the code point back to 0.
    EXPECT_FALSE(converter.decode_one(middle, 1, code_point));  // half a character
    EXPECT_EQ(code_point, 0u);
    const unsigned char two_characters[2] = {'a', 'b'};
    // Two one-byte characters fail too: the bytes must hold exactly one character.
    EXPECT_FALSE(converter.decode_one(two_characters, 2, code_point));
    const unsigned char invalid[2] = {0xB0, 0x7F};
    EXPECT_FALSE(converter.decode_one(invalid, 2, code_point));
    EXPECT_TRUE(converter.decode_one(middle, 2, code_point));  // no state left over from the failures
    EXPECT_EQ(code_point, 0x4E2Du);
}

}  // namespace
