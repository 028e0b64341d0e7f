// The C exports of liblogkit.so over the library's one process-wide logger.
// The logger's state lasts as long as the process, so these tests run in
// the order written: console output first, the log file last.
#include "logkit/logkit.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs `write` with file descriptor 1 redirected to a scratch file and
// answers what reached standard output.
template <typename Write>
std::string capture_stdout(Write write) {
    // Flushes first, so text still buffered from before the capture does not land in the scratch
    // file.
    std::fflush(stdout);
    std::FILE* scratch = std::tmpfile();
    // Keeps a duplicate of the real standard output so descriptor 1 can be put back after write
    // runs.
    const int saved = ::dup(1);
    ::dup2(::fileno(scratch), 1);
    write();
    // Flushes again before restoring descriptor 1; otherwise text still buffered by the C stream
    // would reach the real output instead of the scratch file.
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    // Reads from the start in 4096-byte chunks until fread answers 0.
    std::rewind(scratch);
    std::string text;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, scratch)) > 0) text.append(chunk, got);
    std::fclose(scratch);
    return text;
}

const std::string info_text = "\x1b[36;40minfo\x1b[0m";

TEST(LogkitExports, FirstLevelLineGoesToStandardOutputWithTheDateTime) {
    int written = 0;
    const std::string out = capture_stdout([&] { written = log_info("x"); });
    // With default settings the line is the date and time with milliseconds, then the level text,
    // then the formatted text, and no newline is added.
    const std::regex line("\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\|\x1b\\[36;40minfo\x1b\\[0m\\] x");
    EXPECT_TRUE(std::regex_match(out, line)) << out;
    // The return value is every byte that reached standard output, prefix included.
    EXPECT_EQ(written, static_cast<int>(out.size()));
}

TEST(LogkitExports, SetEnableWritesItsOwnLineOnlyWhenSwitchingOn) {
    const std::string off = capture_stdout([] {
        // While disabled, both a level writer and log_it answer 0 and print nothing.
        set_enable(0);
        EXPECT_EQ(log_info("dropped"), 0);
        EXPECT_EQ(log_it("dropped"), 0);
    });
    EXPECT_EQ(off, "");
    // set_enable logs through the plain writer while it holds the lock: this
    // call would never return if the lock were taken twice.
    const std::string on = capture_stdout([] { set_enable(2); });
    // Switching on prints one line with two addresses as 16 upper-case hex digits, a flag letter
    // and the process id, ending in a newline.
    const std::regex own_line("set_enable_log\\(enable_log@0x[0-9A-F]{16}, std_handle@0x[0-9A-F]{16}\\) with f = "
                              "'T', pid = " +
                              std::to_string(::getpid()) + "\n");
    EXPECT_TRUE(std::regex_match(on, own_line)) << on;
}

TEST(LogkitExports, MinimumLevelFiveDropsEveryLevelLineButNotPlainText) {
    // Time is switched off so each line's prefix is only the level text; it is switched back on at
    // the end because the setting lasts for the whole process.
    set_time(0);
    const std::string out = capture_stdout([] {
        set_mini_level(5);
        EXPECT_EQ(log_info("a"), 0);
        EXPECT_EQ(log_note("a"), 0);
        EXPECT_EQ(log_warn("a"), 0);
        EXPECT_EQ(log_error("a"), 0);
        EXPECT_EQ(log_fatal("a"), 0);
        // log_it is not filtered by level: "plain 5" is 7 bytes.
        EXPECT_EQ(log_it("plain %d", 5), 7);
        set_mini_level(3);
        EXPECT_EQ(log_warn("w"), 0);
        // At minimum 3, warn (level 2) is dropped but error (level 3) is kept, so the minimum
        // itself passes.
        EXPECT_GT(log_error("e"), 0);
        set_mini_level(0);
    });
    // No newline is added between lines while auto endline is off, so the two texts run together.
    EXPECT_EQ(out, "plain 5[\x1b[31;40meror\x1b[0m] e");
    set_time(1);
}

TEST(LogkitExports, NullFormatIsRefused) {
    const std::string out = capture_stdout([] {
        // A null format answers 0 and prints nothing at both kinds of writer.
        EXPECT_EQ(log_warn(nullptr), 0);
        EXPECT_EQ(log_it(nullptr), 0);
    });
    EXPECT_EQ(out, "");
}

TEST(LogkitExports, AutoEndlineAndHexOnTheConsole) {
    set_time(0);
    const std::string out = capture_stdout([] {
        set_auto_endline(1);
        set_with_hex(1);
        // With the hex option the control byte 0x02 shows as "." and the string's bytes follow in
        // hex in brackets; auto endline then appends "\n".
        log_note("%s", "a\x02");
        set_with_hex(0);
        set_auto_endline(0);
        // Flush is on only for the last write and off again afterwards, leaving the shared
        // settings as the other tests expect.
        set_flush(1);
        log_it("b");
        set_flush(0);
    });
    EXPECT_EQ(out, "[\x1b[32;40mnote\x1b[0m] a.(6102)\nb");
    set_time(1);
}

// 16 threads write 1,000 lines each: every counter value appears once, and
// every line arrives whole, with each thread's lines in its own order.
TEST(LogkitExports, SixteenThreadsNeverInterleave) {
    // 16 threads of 1,000 lines give 16,000 lines to check.
    constexpr int threads = 16;
    constexpr int lines_per_thread = 1000;
    char pattern[] = "/tmp/logkit_exports_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string path = (folder / "threads.log").string();
    set_time(0);
    set_count(1);
    // The lines go to a file in a fresh folder; with time off and counter on, each line is the
    // counter and level text, then the message.
    set_log2file(path.c_str(), static_cast<int>(path.size()));

    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < lines_per_thread; ++i) {
                log_info("thread %d line %d of a line long enough to tear\n", t, i);
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    // The plain "end" line, written with flush on, marks where the threaded lines stop and pushes
    // the file content out before it is read.
    set_flush(1);
    log_it("end\n");
    set_flush(0);

    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::regex line("\\[(\\d+)\\|\x1b\\[36;40minfo\x1b\\[0m\\] thread (\\d+) line (\\d+) of a line long "
                          "enough to tear");
    std::set<unsigned long long> counters;
    std::vector<int> next_line(threads, 0);
    std::string text;
    int parsed = 0;
    while (std::getline(content, text)) {
        if (text == "end") break;
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(text, parts, line)) << "torn or mixed line: " << text;
        // insert answers false in second when the counter value was already seen.
        EXPECT_TRUE(counters.insert(std::stoull(parts[1])).second) << "counter repeated: " << text;
        const int thread = std::stoi(parts[2]);
        ASSERT_LT(thread, threads);
        // Each thread's line numbers must come out as 0, 1, 2 and so on, so one thread's lines are
        // never reordered.
        EXPECT_EQ(std::stoi(parts[3]), next_line[thread]++) << text;
        ++parsed;
    }
    EXPECT_EQ(parsed, threads * lines_per_thread);
    ASSERT_EQ(counters.size(), static_cast<std::size_t>(threads * lines_per_thread));
    // 16,000 distinct values whose highest minus lowest is 15,999 can have no gap.
    EXPECT_EQ(*counters.rbegin() - *counters.begin(), static_cast<unsigned long long>(threads * lines_per_thread - 1))
        << "the counter values are consecutive";
    std::filesystem::remove_all(folder);
}

}  // namespace
