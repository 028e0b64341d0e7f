/*
 * Checks how log_state builds each level line's prefix from the optional date, elapsed, counter
 * and thread fields, and where text goes: the console target, a log file, or nowhere while
 * disabled. The fixture's fake clock and ids make every expected prefix an exact string, and most
 * tests switch the date off to leave just the level text.
 */
#include "logkit/log_state.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "log_state_fixture.h"

namespace {

using logkit_test::read_file;
using logkit_test::write_file;
using orin::logkit::level_count;
using orin::logkit::level_text;

class LogState : public logkit_test::log_state_fixture {};

TEST_F(LogState, DefaultLevelLineCarriesTheDateTimeOnly) {
    const int written = level_line(0, "x");
    const std::string expected = date_prefix(0) + "x";
    EXPECT_EQ(console_text(), expected);
    EXPECT_EQ(written, static_cast<int>(expected.size()));
}

// Seven lines went before, so the counter shows 7. Total elapsed is 12,345,678 us, zero-padded to
// fifteen characters. The gap since the previous line is 12,345,678 - 12,344,444 = 1,234 us,
// right-aligned.
TEST_F(LogState, WorkedExampleOfTheEighthLine) {
    settings().cpu = true;
    settings().count = true;
    const std::int64_t start = environment_.now_ns;
    for (int line = 0; line < 6; ++line) level_line(0, "earlier\n");
    environment_.now_ns = start + 12'344'444'000;
    level_line(0, "earlier\n");
    environment_.now_ns = start + 12'345'678'000;
    ASSERT_EQ(state().line_counter(), 7u);
    std::string console = console_text();
    const std::size_t before = console.size();

    const int written = level_line(1, "%s", "exit successful!\n");
    const std::string expected =
        "[2024-03-01 09:05:03.042|0000012,345,678 us =+       1,234 us|7|\x1b[32;40mnote\x1b[0m] exit successful!\n";
    console = console_text();
    EXPECT_EQ(console.substr(before), expected);
    EXPECT_EQ(written, static_cast<int>(expected.size()));
}

// Each line prints the counter before raising it: the first line shows 0, and two lines leave it
// at 2.
TEST_F(LogState, CounterShowsItsValueBeforeTheIncrement) {
    settings().time = false;
    settings().count = true;
    level_line(0, "a");
    level_line(4, "b");
    EXPECT_EQ(console_text(), "[0|" + std::string(level_text(0)) + "] a[1|" + std::string(level_text(4)) + "] b");
    EXPECT_EQ(state().line_counter(), 2u);
}

TEST_F(LogState, NoFieldsGivesNoSeparator) {
    settings().time = false;
    level_line(3, "m");
    EXPECT_EQ(console_text(), std::string("[").append(level_text(3)) + "] m");
}

// 2,500,999 ns shows as 2,500 us, with the rest dropped. With no earlier line the gap equals the
// total, so both fields read 2,500.
TEST_F(LogState, FirstElapsedFieldShowsTheSameSpanTwice) {
    settings().time = false;
    settings().cpu = true;
    environment_.now_ns += 2'500'999;
    level_line(0, "");
    EXPECT_EQ(console_text(),
              std::string("[").append(10, '0').append("2,500 us =+       2,500 us|").append(level_text(0)) + "] ");
}

TEST_F(LogState, ThreadFieldShowsThePlatformId) {
    settings().time = false;
    settings().thread = true;
    level_line(2, "t");
    EXPECT_EQ(console_text(), "[0x00001a2b|" + std::string(level_text(2)) + "] t");
}

// mini -1 lets every level through and mini level_count drops them all. A dropped line returns 0
// and leaves the counter alone; a kept one returns the bare prefix plus one byte and adds one to
// the counter.
TEST_F(LogState, MinimumLevelDropsLowerLevelsAndLeavesTheCounter) {
    settings().time = false;
    for (int mini = -1; mini <= level_count; ++mini) {
        settings().mini_level = mini;
        for (int level = 0; level < level_count; ++level) {
            SCOPED_TRACE("mini " + std::to_string(mini) + " level " + std::to_string(level));
            const std::uint64_t counter = state().line_counter();
            const int written = level_line(level, "m");
            if (level < mini) {
                EXPECT_EQ(written, 0);
                EXPECT_EQ(state().line_counter(), counter);
            } else {
                EXPECT_EQ(written, static_cast<int>((std::string("[").append(level_text(level)) + "] m").size()));
                EXPECT_EQ(state().line_counter(), counter + 1);
            }
        }
    }
    settings().mini_level = 5;
    EXPECT_EQ(plain("plain"), 5) << "plain text ignores the minimum level";
}

// The dropped line leaves the elapsed reference on the first line, so the next shown line, 5 ms
// on, reports 5,000 us as both total and gap.
TEST_F(LogState, DroppedLineLeavesTheElapsedReference) {
    settings().time = false;
    settings().cpu = true;
    level_line(1, "");
    const std::string first = console_text();
    settings().mini_level = 2;
    environment_.now_ns += 5'000'000;
    EXPECT_EQ(level_line(1, "dropped"), 0);
    settings().mini_level = 0;
    level_line(1, "");
    EXPECT_EQ(console_text().substr(first.size()),
              std::string("[").append(10, '0').append("5,000 us =+       5,000 us|").append(level_text(1)) + "] ");
}

// While disabled nothing is written or counted, and the file, TCP and console-target calls are
// ignored. After switching back on there is no file on disk and the target is not the -1 that was
// asked for.
TEST_F(LogState, DisabledWritesAndOpensNothing) {
    state().set_enable(false);
    EXPECT_EQ(level_line(0, "x"), 0);
    EXPECT_EQ(plain("x"), 0);
    EXPECT_EQ(state().line_counter(), 0u);
    open_log_file(file("never.log"));
    state().set_log2tcp("127.0.0.1", 9);
    state().set_log2cmd(-1);
    EXPECT_EQ(console_text(), "");
    state().set_enable(true);
    EXPECT_FALSE(state().has_log_file());
    EXPECT_FALSE(std::filesystem::exists(file("never.log")));
    EXPECT_NE(state().console_target(), -1);
}

// Switching on logs one line naming the call, two 16-digit hex addresses and the fake process id.
TEST_F(LogState, SwitchingOnWritesItsOwnLine) {
    state().set_enable(true);
    const std::regex own_line(
        "set_enable_log\\(enable_log@0x[0-9A-F]{16}, std_handle@0x[0-9A-F]{16}\\) with f = 'T', pid = 4242\n");
    EXPECT_TRUE(std::regex_match(console_text(), own_line)) << console_text();
}

// Target -1 discards output, yet the return values and the counter act as if the text had been
// written.
TEST_F(LogState, NoConsoleStillCountsTheLine) {
    state().set_log2cmd(-1);
    EXPECT_EQ(level_line(0, "x"), static_cast<int>((date_prefix(0) + "x").size()));
    EXPECT_EQ(plain("abc"), 3);
    EXPECT_EQ(state().line_counter(), 1u);
    EXPECT_EQ(console_text(), "");
}

// Target 0 maps to the fake process id 4242; in the fake environment both targets still write to
// the fixture's console stream.
TEST_F(LogState, ConsoleTargets) {
    state().set_log2cmd(777);
    EXPECT_EQ(state().console_target(), 777);
    level_line(0, "a");
    state().set_log2cmd(0);
    EXPECT_EQ(state().console_target(), 4242) << "0 stands for this process";
    level_line(0, "b");
    EXPECT_EQ(console_text(), date_prefix(0) + "a" + date_prefix(0) + "b");
}

// The console gets a newline after each level line and each plain text, and the file gets none. c
// and d, written before flush was switched on, still land ahead of e.
TEST_F(LogState, AutoEndlineOnlyOnTheConsole) {
    settings().time = false;
    settings().auto_endline = true;
    level_line(0, "a");
    plain("b");
    EXPECT_EQ(console_text(), std::string("[").append(level_text(0)) + "] a\nb\n");
    open_log_file(file("endline.log"));
    level_line(0, "c");
    plain("d");
    state().settings().flush = true;
    plain("e");
    EXPECT_EQ(read_file(file("endline.log")), std::string("[").append(level_text(0)) + "] cde");
}

// Opening the file keeps its old content and appends to it.
TEST_F(LogState, LogFileIsAppendedToAndTakesEveryLine) {
    write_file(file("app.log"), "old line\n");
    open_log_file(file("app.log"));
    ASSERT_TRUE(state().has_log_file());
    settings().flush = true;
    level_line(2, "new %d\n", 1);
    plain("plain\n");
    EXPECT_EQ(read_file(file("app.log")), "old line\n" + date_prefix(2) + "new 1\nplain\n");
    EXPECT_EQ(console_text(), "") << "with a log file nothing reaches the console";
}

TEST_F(LogState, SecondLogFileReplacesTheFirst) {
    settings().flush = true;
    open_log_file(file("first.log"));
    plain("one");
    open_log_file(file("second.log"));
    plain("two");
    EXPECT_EQ(read_file(file("first.log")), "one");
    EXPECT_EQ(read_file(file("second.log")), "two");
    EXPECT_EQ(std::string(state().log_file_name()), file("second.log").string());
}

// A path in a folder that does not exist fails to open, and the current file stays in use.
TEST_F(LogState, FileThatCannotBeOpenedKeepsTheCurrentOne) {
    settings().flush = true;
    open_log_file(file("kept.log"));
    open_log_file(file("missing-folder/other.log"));
    EXPECT_TRUE(state().has_log_file());
    EXPECT_EQ(std::string(state().log_file_name()), file("kept.log").string());
    plain("still here");
    EXPECT_EQ(read_file(file("kept.log")), "still here");
}

TEST_F(LogState, FileNameLengthIsBounded) {
    settings().flush = true;
    const std::string folder = file("").string();
    // The folder plus padding makes a path of exactly 255 bytes, the longest length accepted.
    const std::string longest = folder + std::string(255 - folder.size(), 'n');
    state().set_log2file(longest.c_str(), 255);
    ASSERT_TRUE(state().has_log_file());
    EXPECT_EQ(std::string(state().log_file_name()), longest);

    const std::string too_long = longest + "x";
    // A length of 256, a negative length and a null name are each refused.
    state().set_log2file(too_long.c_str(), 256);
    state().set_log2file(too_long.c_str(), -1);
    state().set_log2file(nullptr, 3);
    EXPECT_EQ(std::string(state().log_file_name()), longest) << "refused lengths keep the open file";

    // The path needs no terminator of its own: exactly `length` bytes count.
    const std::string cut = file("cut.log").string() + "GARBAGE";
    // The length leaves out the 7 bytes of GARBAGE, so the file opened is cut.log.
    state().set_log2file(cut.c_str(), static_cast<int>(cut.size() - 7));
    plain("cut");
    EXPECT_EQ(read_file(file("cut.log")), "cut");
}

// The output, date prefix included, is cut to its first 63 bytes, and the return value counts only
// those bytes.
TEST_F(LogState, LineIsCutToMaxMinusOneBytes) {
    settings().max = 64;
    const std::string message(200, 'm');
    const int written = level_line(0, "%s", message.c_str());
    EXPECT_EQ(written, 63);
    EXPECT_EQ(console_text(), (date_prefix(0) + message).substr(0, 63));
}

// max 5 keeps 4 bytes, all of them from the date prefix. A max of 0 or a negative max writes
// nothing, plain text included. max 4 lets plain text write 3 bytes.
TEST_F(LogState, TinyMaxNeverOverrunsAndCutsThePrefix) {
    settings().max = 5;
    EXPECT_EQ(level_line(0, "m"), 4);
    settings().max = 0;
    EXPECT_EQ(level_line(0, "m"), 0);
    settings().max = -7;
    EXPECT_EQ(level_line(0, "m"), 0);
    EXPECT_EQ(plain("abc"), 0);
    settings().max = 4;
    EXPECT_EQ(plain("abcdef"), 3);
    EXPECT_EQ(console_text(), "[202abc");
}

// Text before the bad directive is kept and counted: abc for the level line and de for the plain
// text.
TEST_F(LogState, MalformedFormatKeepsTheTextBeforeTheFault) {
    const int written = level_line(0, "abc%5");
    EXPECT_EQ(console_text(), date_prefix(0) + "abc");
    EXPECT_EQ(written, static_cast<int>((date_prefix(0) + "abc").size()));
    EXPECT_EQ(plain("de%hf"), 2);
}

// with_hex shows a %s argument with its non-printable bytes as dots, followed by its bytes in hex:
// 'a' and 0x01 give 6101. Plain text keeps the raw bytes.
TEST_F(LogState, HexOptionOnlyForLevelLines) {
    settings().time = false;
    settings().with_hex = true;
    level_line(0, "%s|", "a\x01");
    plain("%s|", "a\x01");
    EXPECT_EQ(console_text(), std::string("[").append(level_text(0)) + "] a.(6101)|a\x01|");
}

}  // namespace
