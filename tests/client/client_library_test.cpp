// libvyr_client_lib.so against a scripted fake server: logins answered in
// every way, answers that are cut, malformed, split or larger than the
// receive buffer, and connections that end mid-answer. The library answers
// false or NULL, says why on standard output, never reads past a frame and
// keeps the connection when the stream can still be followed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "client/vyr_client.h"
#include "core/le_codec.h"
#include "core/result_set.h"
#include "tests/client/fake_server.h"
#include "tests/e2e/server_session.h"
#include "tests/console/result_builder.h"
#include "wire/frames.h"

namespace {

using client_test::fake_peer;
using client_test::fake_server;
using console_test::add_column;
using console_test::add_text;
using console_test::add_value;
using orin::element_type;
using vyr_test::accepted_answer;
using vyr_test::login_frame;
using vyr_test::logout_frame;
using vyr_test::refused_answer;
using vyr_test::request_frame;

// The login every logged_in script expects; its first frame must equal login_frame of these two.
constexpr const char* user = "ann";
constexpr const char* password = "pw";

std::string text_of(const orin::byte_buffer& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The whole answer frame of an executed command answering `set`.
std::string ok_answer(const orin::result_set& set) {
    orin::byte_buffer out;
    // A false return from put_ok_answer fails the test where the answer is built.
    EXPECT_TRUE(orin::wire::put_ok_answer(out, set));
    return text_of(out);
}

// Two rows of a u64, a string (the first one empty), a date and a time column.
std::string sample_answer() {
    // The reference answer that expect_sample reads back: UINT64_MAX checks that all 64 bits
    // survive, the empty first string checks a zero-length cell, and the first date is a leap-year
    // day.
    orin::result_set set;
    orin::result_column& vkey = add_column(set, "vkey", element_type::u64);
    add_value<std::uint64_t>(vkey, 5);
    add_value<std::uint64_t>(vkey, UINT64_MAX);
    orin::result_column& name = add_column(set, "name", element_type::string);
    add_text(name, "");
    add_text(name, "ab");
    orin::result_column& day = add_column(set, "day", element_type::date);
    add_value(day, orin::date(2024, 2, 29));
    add_value(day, orin::date(1999, 12, 31));
    orin::result_column& at = add_column(set, "at", element_type::time);
    add_value(at, orin::time(23, 59, 58, 7));
    add_value(at, orin::time(0, 0, 0, 0));
    return ok_answer(set);
}

// A string cell's bytes, through the exported readers.
std::string string_at(const result_set* set, std::uint64_t row, std::uint64_t column) {
    char* bytes = nullptr;
    std::uint64_t length = 0;
    // The returned bytes belong to the caller and are released with std::free. A null pointer is
    // turned into empty text, so an empty cell still compares.
    as_str(&bytes, &length, at(row, column, set));
    std::string text(bytes == nullptr ? "" : bytes, length);
    std::free(bytes);
    return text;
}

// The set answers the sample: every column and cell read back.
void expect_sample(const result_set* set) {
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(cols_of(set), 4u);
    ASSERT_EQ(rows_of(set), 2u);
    int length = 0;
    const char* name = col_name(&length, set, 1);
    // The column name comes with its length and is read by that length alone, not up to a
    // terminating zero.
    EXPECT_EQ(std::string(name, static_cast<std::size_t>(length)), "name");
    EXPECT_EQ(as_uint64(at(0, 0, set)), 5u);
    EXPECT_EQ(as_uint64(at(1, 0, set)), UINT64_MAX);
    EXPECT_EQ(string_at(set, 0, 1), "");
    EXPECT_EQ(string_at(set, 1, 1), "ab");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    as_date(&year, &month, &day, at(0, 2, set));
    // Packs year, month and day into one decimal number, so a single comparison checks all three.
    EXPECT_EQ(year * 10000 + month * 100 + day, 20240229);
    as_time(&hour, &minute, &second, &fraction, at(0, 3, set));
    // The same packing for the time: 23, 59 and 58 give 235958.
    EXPECT_EQ(hour * 10000 + minute * 100 + second, 235958);
    EXPECT_EQ(fraction, 7);
}

// Passes the bytes with their length as an int, so the command needs no terminating zero.
result_set* run(const std::string& command) { return exec(command.data(), static_cast<int>(command.size())); }

// A script that accepts the login and then runs `then`.
fake_server::script logged_in(std::function<void(fake_peer&)> then) {
    // The callback is moved into the returned script. A first frame other than the expected login
    // ends the script without any answer.
    return [then = std::move(then)](fake_peer& peer) {
        if (peer.read_frame() != login_frame(user, password)) return;
        peer.send(accepted_answer);
        then(peer);
    };
}

std::string captured_output() {
    // Flushes stdio first, so text the library printed but still buffered is part of what
    // GetCapturedStdout returns.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(ClientLogin, OnlyAWholeStatusZeroAnswerLogsIn) {
    struct login_case {
        const char* label;
        std::string answer;
        std::size_t piece;       // 0: at once
        bool server_closes;      // after the answer
        bool connected;
        const char* message;     // what the client prints
        bool logout_sent;        // exit_to_server then sends the logout frame
    };
    // After a refused or unknown-status login, exit_to_server still sends the logout frame. A bad
    // length, or a stream that ends before the frame is whole, leaves nothing to log out of, so
    // nothing follows the login frame. The last case sends three bytes one at a time and then
    // closes.
    const login_case cases[] = {
        {"accepted at once", accepted_answer, 0, false, true, "", true},
        {"accepted one byte at a time", accepted_answer, 1, false, true, "", true},
        {"refused", refused_answer, 0, false, false, "login failed.\n", true},
        {"unknown status", std::string("\x01\0\0\0\x02", 5), 0, false, false, "login failed.\n", true},
        {"logout length", std::string(4, '\xff'), 0, false, false, "login failed(bad length).\n", false},
        {"two payload bytes", std::string("\x02\0\0\0\0\0", 6), 0, false, false, "login failed(bad length).\n",
         false},
        {"empty payload", std::string(4, '\0'), 0, false, false, "login failed(bad length).\n", false},
        {"closed before the frame is whole", std::string("\x01\0\0", 3), 1, true, false,
         "login failed(network).\n", false},
    };
    for (const login_case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string login;
        std::string after;
        fake_server server([&](fake_peer& peer) {
            login = peer.read_frame();
            peer.send(c.answer, c.piece);
            if (c.server_closes) return;
            after = peer.read_to_end();
        });
        testing::internal::CaptureStdout();
        const bool connected = connect_to_server("127.0.0.1", server.port(), user, password);
        // exit_to_server returns true whether or not the login succeeded.
        EXPECT_TRUE(exit_to_server());
        EXPECT_EQ(captured_output(), c.message);
        // login and after are written on the server's thread, so they are compared only after
        // finish.
        ASSERT_TRUE(server.finish());
        EXPECT_EQ(connected, c.connected);
        EXPECT_EQ(login, login_frame(user, password));
        EXPECT_EQ(after, c.logout_sent ? logout_frame() : "");
    }
}

TEST(ClientLogin, ConnectFailuresSayWhy) {
    // A loopback port that refuses connections, so connecting to it fails with Connection refused.
    vyr_test::loopback_socket refusing(vyr_test::loopback_socket::role::tcp_refusing);
    ASSERT_TRUE(refusing.ok());
    struct connect_case {
        const char* label;
        const char* ip;
        const char* message;
    };
    const connect_case cases[] = {
        {"nothing listens", "127.0.0.1", "connect error Connection refused!\n"},
        {"unreadable address", "300.1.2.3", "connect error the address is not a dotted IPv4 address!\n"},
        {"no address", nullptr, "connect error the address is not a dotted IPv4 address!\n"},
    };
    for (const connect_case& c : cases) {
        SCOPED_TRACE(c.label);
        testing::internal::CaptureStdout();
        // A failed connect leaves no connection: the kvs that follows returns NULL and prints a
        // send error, and exit_to_server still returns true.
        EXPECT_FALSE(connect_to_server(c.ip, refusing.port(), user, password));
        EXPECT_EQ(run("kvs"), nullptr);
        EXPECT_TRUE(exit_to_server());
        EXPECT_EQ(captured_output(), std::string(c.message) + "send error Transport endpoint is not connected\n");
    }
}

// Answers that fail the call but leave the stream in step: the next
// command on the same connection gets its answer.
TEST(ClientExec, BadAnswersFailTheCallAndTheConnectionGoesOn) {
    // A 9-byte payload: status 0, then a column count of 2^60 in eight bytes, with no bytes left
    // behind it to hold any column.
    orin::byte_buffer huge_count;
    orin::put_u32(huge_count, 9);
    orin::put_u8(huge_count, 0);
    orin::put_u64(huge_count, std::uint64_t{1} << 60);
    const std::string sample = sample_answer();
    // Appends one byte and raises the length's low byte by one, so the frame is whole but carries
    // a byte after the last column.
    std::string extra_byte = sample + "x";
    extra_byte[0] = static_cast<char>(extra_byte[0] + 1);
    struct bad_case {
        const char* label;
        std::string answer;
        const char* message;
    };
    const std::vector<bad_case> cases = {
        {"refused", refused_answer, ""},
        {"unknown status", std::string("\x01\0\0\0\x07", 5), "bad answer: answer: status is neither ok nor failed\n"},
        {"empty payload", std::string(4, '\0'), "bad answer: answer: status missing\n"},
        {"column count beyond the frame", text_of(huge_count),
         "bad answer: answer: column count exceeds the bytes left\n"},
        {"a byte behind the last column", extra_byte, "bad answer: answer: bytes behind the last column\n"},
    };
    // Each bad answer is followed by kvs answered with the sample, so a correct sample proves the
    // stream was still in step. The label doubles as the command text.
    fake_server server(logged_in([&](fake_peer& peer) {
        for (const bad_case& c : cases) {
            if (peer.read_frame() != request_frame(c.label)) return;
            peer.send(c.answer);
            if (peer.read_frame() != request_frame("kvs")) return;
            peer.send(sample);
        }
        peer.read_to_end();
    }));
    ASSERT_TRUE(connect_to_server("127.0.0.1", server.port(), user, password));
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.label);
        testing::internal::CaptureStdout();
        EXPECT_EQ(run(c.label), nullptr);
        EXPECT_EQ(captured_output(), c.message);
        result_set* next = run("kvs");
        expect_sample(next);
        del_datas(next);
    }
    EXPECT_TRUE(exit_to_server());
    EXPECT_TRUE(server.finish());
}

// Every frame that holds only the first k bytes of a valid answer's
// payload is refused; the decoder reads nothing behind the frame.
TEST(ClientExec, EveryCutOfAnAnswerIsRefused) {
    // Drops the four-byte length field, leaving only the payload.
    const std::string payload = sample_answer().substr(4);
    fake_server server(logged_in([&](fake_peer& peer) {
        // Sends every prefix for k from 0 up to the full size. The last prefix, with k equal to
        // the size, is the whole answer that the final run reads.
        for (std::size_t k = 0; k <= payload.size(); ++k) {
            if (peer.read_frame() != request_frame("get")) return;
            peer.send(request_frame(payload.substr(0, k)));  // an answer is framed as a request is
        }
        peer.read_to_end();
    }));
    ASSERT_TRUE(connect_to_server("127.0.0.1", server.port(), user, password));
    testing::internal::CaptureStdout();
    for (std::size_t k = 0; k < payload.size(); ++k) {
        result_set* answer = run("get");
        EXPECT_EQ(answer, nullptr) << "cut at " << k;
        del_datas(answer);
    }
    const std::string output = captured_output();
    // The first cut, k = 0, is an empty payload, so the output starts with the status missing
    // message.
    EXPECT_EQ(output.find("bad answer: answer: status missing\n"), 0u);
    result_set* whole = run("get");
    expect_sample(whole);
    del_datas(whole);
    EXPECT_TRUE(exit_to_server());
    EXPECT_TRUE(server.finish());
}

TEST(ClientExec, AnswersAreAssembledFromAnyPieces) {
    // 40 strings of 30,000 bytes: about 1.2 MB, more than two receive buffers.
    orin::result_set big;
    orin::result_column& texts = add_column(big, "text", element_type::string);
    for (int row = 0; row < 40; ++row) add_text(texts, std::string(30000, static_cast<char>('a' + row % 26)));
    const std::string large = ok_answer(big);
    // 2 × 524,288 = 1,048,576, and the 1,200,000 text bytes alone already exceed it.
    ASSERT_GT(large.size(), 2u * 524288u);
    struct piece_case {
        const char* label;
        std::string answer;
        std::size_t piece;
    };
    const piece_case cases[] = {
        {"small, one byte at a time", sample_answer(), 1},
        {"large, at once", large, 0},
        {"large, in pieces of 70,001 bytes", large, 70001},
    };
    fake_server server(logged_in([&](fake_peer& peer) {
        for (const piece_case& c : cases) {
            if (peer.read_frame() != request_frame(c.label)) return;
            peer.send(c.answer, c.piece);
        }
        peer.read_to_end();
    }));
    ASSERT_TRUE(connect_to_server("127.0.0.1", server.port(), user, password));
    for (const piece_case& c : cases) {
        SCOPED_TRACE(c.label);
        result_set* answer = run(c.label);
        // Only the sample is under 1,000 bytes; the large answer is checked by its row count and
        // by its first and last cells.
        if (c.answer.size() < 1000) {
            expect_sample(answer);
        } else {
            ASSERT_NE(answer, nullptr);
            ASSERT_EQ(rows_of(answer), 40u);
            EXPECT_EQ(string_at(answer, 0, 0), std::string(30000, 'a'));
            // Row 39 holds 'a' + 39 % 26, that is 'a' + 13, which is 'n'.
            EXPECT_EQ(string_at(answer, 39, 0), std::string(30000, 'n'));
        }
        del_datas(answer);
    }
    EXPECT_TRUE(exit_to_server());
    EXPECT_TRUE(server.finish());
}

// A connection that ends mid-answer, or whose answer cannot be followed,
// is closed at once: every later exec answers NULL without sending, and
// exit_to_server still answers true.
TEST(ClientExec, ALostConnectionFailsThisAndEveryLaterCall) {
    const std::string half = sample_answer().substr(0, 20);
    // close and reset cut the stream after 20 bytes of the sample. logout_length sends the
    // all-0xff logout frame where an answer is expected.
    enum class ending { close, reset, logout_length };
    struct lost_case {
        const char* label;
        ending how;
        const char* message;
    };
    const lost_case cases[] = {
        {"closed mid-answer", ending::close, "rsz == 0 and error is: "},
        {"reset mid-answer", ending::reset, "recv error Connection reset by peer\n"},
        {"logout length as the answer", ending::logout_length, "bad answer: length field cannot be followed\n"},
    };
    for (const lost_case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string after;
        fake_server server(logged_in([&](fake_peer& peer) {
            if (peer.read_frame() != request_frame("get")) return;
            switch (c.how) {
                case ending::close: peer.send(half); peer.close(); return;
                case ending::reset: peer.send(half); peer.reset(); return;
                // after stays empty only if the client closes without sending a logout frame,
                // which the last check requires.
                case ending::logout_length: peer.send(logout_frame()); after = peer.read_to_end(); return;
            }
        }));
        ASSERT_TRUE(connect_to_server("127.0.0.1", server.port(), user, password));
        testing::internal::CaptureStdout();
        EXPECT_EQ(run("get"), nullptr);
        // The second call finds the connection closed and returns NULL without sending.
        EXPECT_EQ(run("get"), nullptr);
        EXPECT_TRUE(exit_to_server());
        const std::string output = captured_output();
        // The output starts with the reason the first call failed; the send error that follows
        // comes from the later calls.
        EXPECT_EQ(output.find(c.message), 0u) << output;
        EXPECT_NE(output.find("send error Transport endpoint is not connected\n"), std::string::npos);
        EXPECT_TRUE(server.finish());
        EXPECT_EQ(after, "");  // closed without a logout frame
    }
}

TEST(ClientExec, BadArgumentsAndCallsOutOfOrderSendNothing) {
    testing::internal::CaptureStdout();
    // Before any connect, exec returns NULL and prints a send error, and exit_to_server still
    // returns true.
    EXPECT_EQ(run("kvs"), nullptr);
    EXPECT_TRUE(exit_to_server());
    EXPECT_EQ(captured_output(), "send error Transport endpoint is not connected\n");

    std::vector<std::string> frames;
    fake_server server(logged_in([&](fake_peer& peer) {
        frames.push_back(peer.read_frame());
        peer.send(refused_answer);
        frames.push_back(peer.read_frame());
        peer.send(sample_answer());
        frames.push_back(peer.read_to_end());
    }));
    ASSERT_TRUE(connect_to_server("127.0.0.1", server.port(), user, password));
    testing::internal::CaptureStdout();
    // Null text with a non-zero length, and a negative length, are refused before anything is
    // sent, each with an exec error line.
    EXPECT_EQ(exec(nullptr, 5), nullptr);
    EXPECT_EQ(exec("kvs", -1), nullptr);
    // The script answers the empty command with refused_answer, so exec returns NULL and prints
    // nothing.
    EXPECT_EQ(exec(nullptr, 0), nullptr);  // sent: the empty command, which the server refuses
    EXPECT_EQ(captured_output(), "exec error: no text of length 5\nexec error: no text of length -1\n");
    // Only the first three bytes are sent, so the server sees kvs.
    result_set* answer = exec("kvs and more", 3);
    expect_sample(answer);
    del_datas(answer);
    EXPECT_TRUE(exit_to_server());
    ASSERT_TRUE(server.finish());
    // Only the empty command, kvs and the logout reached the server; the two rejected calls sent
    // nothing.
    EXPECT_EQ(frames, (std::vector<std::string>{request_frame(""), request_frame("kvs"), logout_frame()}));
}

TEST(ClientSession, ASecondConnectLogsTheFirstConnectionOut) {
    std::string first_after;
    fake_server first(logged_in([&](fake_peer& peer) { first_after = peer.read_to_end(); }));
    fake_server second(logged_in([&](fake_peer& peer) {
        if (peer.read_frame() != request_frame("kvs")) return;
        peer.send(sample_answer());
        peer.read_to_end();
    }));
    ASSERT_TRUE(connect_to_server("127.0.0.1", first.port(), user, password));
    // Connecting while already connected logs out of the first server before the second connection
    // is used.
    ASSERT_TRUE(connect_to_server("127.0.0.1", second.port(), user, password));
    ASSERT_TRUE(first.finish());
    // first_after is set on the first server's thread, so it is compared only after that server's
    // finish.
    EXPECT_EQ(first_after, logout_frame());
    result_set* answer = run("kvs");
    expect_sample(answer);
    del_datas(answer);
    EXPECT_TRUE(exit_to_server());
    EXPECT_TRUE(second.finish());
}

// The connection belongs to the thread that made it; a thread that ends
// without exit_to_server closes its socket.
TEST(ClientSession, EachThreadHasItsOwnConnection) {
    std::string after;
    fake_server server(logged_in([&](fake_peer& peer) {
        if (peer.read_frame() != request_frame("kvs")) return;
        peer.send(sample_answer());
        after = peer.read_to_end();
    }));
    bool answered = false;
    // The owner thread connects and then ends without calling exit_to_server; its connection is
    // not shared with the main thread.
    std::thread owner([&] {
        if (!connect_to_server("127.0.0.1", server.port(), user, password)) return;
        result_set* answer = run("kvs");
        answered = answer != nullptr && rows_of(answer) == 2;
        del_datas(answer);
    });
    owner.join();
    EXPECT_TRUE(answered);
    testing::internal::CaptureStdout();
    // The main thread never connected, so exec returns NULL and prints a send error.
    EXPECT_EQ(run("kvs"), nullptr);  // this thread never connected
    EXPECT_EQ(captured_output(), "send error Transport endpoint is not connected\n");
    ASSERT_TRUE(server.finish());
    // The owner's end closed its socket without a logout frame, so nothing followed the kvs
    // request.
    EXPECT_EQ(after, "");
}

}  // namespace
