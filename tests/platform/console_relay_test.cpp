// The console relay between two pipes of the test's own: the test writes to
// the source pipe as the printing threads would, and reads the console pipe
// (or leaves it unread, or closes it) as a console would.
#include "platform/console_relay.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/signal_routes.h"
#include "tests/support/descriptor_io.h"

namespace {

using orin::platform::console_relay;
using namespace std::chrono_literals;

struct pipe_ends {
    int read = -1;
    int write = -1;
};

pipe_ends make_pipe() {
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    return {ends[0], ends[1]};
}

// Reads `fd` until every writer has closed it.
std::string read_to_end(int fd) {
    std::string got;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) got.append(chunk, static_cast<std::size_t>(n));
    return got;
}

std::string numbered_line(int i) { return "line " + std::to_string(i) + " " + std::string(i % 50, 'x') + "\n"; }

std::atomic<std::uint64_t> reported_drops{0};
void count_reported_drops(std::uint64_t dropped) { reported_drops += dropped; }

// The console's pipe holds as little as the system allows (one page), less
// than the relay's queue, so an unread console stops the relay's writer
// early.
constexpr int console_pipe_bytes = 4096;
constexpr std::size_t queue_bytes = 64 * 1024;
void shrink_pipe(int fd) { EXPECT_EQ(::fcntl(fd, F_SETPIPE_SZ, console_pipe_bytes), console_pipe_bytes); }

TEST(ConsoleRelay, EveryLineReachesTheConsoleInOrder) {
    const pipe_ends source = make_pipe();
    const pipe_ends console = make_pipe();
    auto relay = std::make_unique<console_relay>(source.read, console.write, 1 << 20, nullptr);
    ASSERT_TRUE(relay->start());
    std::string shown;
    std::thread reader([&] { shown = read_to_end(console.read); });
    std::string written;
    for (int i = 0; i < 5000; ++i) written += numbered_line(i);
    written += "and a last piece without a line end";
    ASSERT_TRUE(vyr_test::write_fully(source.write, written));
    EXPECT_TRUE(relay->drain(10s));
    EXPECT_EQ(relay->lines_not_shown(), 0u);
    ::close(source.write);
    relay.reset();  // its threads end with the source; the console closes
    reader.join();
    EXPECT_EQ(shown, written);
    ::close(console.read);
}

TEST(ConsoleRelay, AnUnreadConsoleHoldsUpNoWriterAndLosesOnlyWholeLines) {
    const pipe_ends source = make_pipe();
    const pipe_ends console = make_pipe();
    shrink_pipe(console.write);
    reported_drops = 0;
    auto relay = std::make_unique<console_relay>(source.read, console.write, queue_bytes, count_reported_drops);
    ASSERT_TRUE(relay->start());
    constexpr int lines = 20000;
    std::string written;
    for (int i = 0; i < lines; ++i) written += numbered_line(i);
    // Far more than the console's pipe and the queue hold: this write ends
    // only because the relay keeps taking bytes while the console is stuck.
    ASSERT_TRUE(vyr_test::write_fully(source.write, written));
    EXPECT_FALSE(relay->drain(50ms)) << "the console has read nothing, so the queue cannot be empty";
    std::string shown;
    std::thread reader([&] { shown = read_to_end(console.read); });
    EXPECT_TRUE(relay->drain(10s));
    ::close(source.write);
    relay.reset();
    reader.join();
    ::close(console.read);

    // What came through is whole lines, in their order, and with the drops
    // they add up to every line written.
    std::uint64_t shown_lines = 0;
    int last = -1;
    for (std::size_t at = 0; at < shown.size();) {
        const std::size_t end = shown.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "a cut line at " << at;
        const int number = std::stoi(shown.substr(at + 5, end - at - 5));
        ASSERT_GT(number, last);
        ASSERT_EQ(shown.substr(at, end + 1 - at), numbered_line(number));
        last = number;
        ++shown_lines;
        at = end + 1;
    }
    EXPECT_LT(shown_lines, static_cast<std::uint64_t>(lines));
    EXPECT_EQ(shown_lines + reported_drops, static_cast<std::uint64_t>(lines));
}

// A console that has stopped reading, and lines that were all in the
// source pipe before the relay started: the pump takes them in one read,
// the queue keeps what fits (the rest is dropped), and the console thread
// takes the queue and writes it a pipe's atomic piece at a time until the
// console's one-page pipe is full. Whatever it never got is counted in
// whole lines: dropped, queued or held, and a line the last piece cut.
TEST(ConsoleRelay, LinesNotShownAreWhatAnUnreadConsoleNeverGot) {
    orin::platform::ignore_broken_pipe_signal();
    constexpr std::size_t line_bytes = 100;
    constexpr int lines = 200;
    constexpr std::size_t small_queue_bytes = 8192;  // 81 lines: the other 119 are dropped
    struct case_ {
        const char* name;
        std::size_t console_filler;  // bytes already in the console's pipe
        std::uint64_t expected;
    };
    const case_ cases[] = {
        {"the console's pipe is full: nothing is shown", console_pipe_bytes, lines},
        // The first piece, 4096 bytes, fills the empty pipe: 40 lines and 96
        // bytes of the 41st; the next piece waits.
        {"one piece is shown", 0, lines - 40},
    };
    std::string written;
    for (int i = 0; i < lines; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(line_bytes - 1, 'x');
        written += line + "\n";
    }
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        const pipe_ends source = make_pipe();
        const pipe_ends console = make_pipe();
        shrink_pipe(console.write);
        ASSERT_TRUE(vyr_test::write_fully(console.write, std::string(c.console_filler, 'f')));
        ASSERT_TRUE(vyr_test::write_fully(source.write, written));
        ::close(source.write);
        auto relay = std::make_unique<console_relay>(source.read, console.write, small_queue_bytes, nullptr);
        ASSERT_TRUE(relay->start());
        // The relay's threads get to where the console holds them in their own time.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        std::uint64_t not_shown = relay->lines_not_shown();
        while (not_shown != c.expected && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
            not_shown = relay->lines_not_shown();
        }
        EXPECT_EQ(not_shown, c.expected);
        ::close(console.read);  // the console's writer fails and ends
        relay.reset();
    }
}

TEST(ConsoleRelay, AConsoleThatHasGoneAwayDropsWhatComesAfter) {
    orin::platform::ignore_broken_pipe_signal();
    const pipe_ends source = make_pipe();
    const pipe_ends console = make_pipe();
    ::close(console.read);
    auto relay = std::make_unique<console_relay>(source.read, console.write, 1 << 20, nullptr);
    ASSERT_TRUE(relay->start());
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(vyr_test::write_fully(source.write, numbered_line(i)));
    EXPECT_TRUE(relay->drain(10s));
    ::close(source.write);
    relay.reset();
}

}  // namespace
