// vyr_client against the scripted fake server, through a pipe: answers
// that are cut, of an unknown status, in pieces, and a connection that
// ends mid-answer. The console reads answers with the same bounded decoder
// as the library: a bad answer is a failed command, and the session goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/le_codec.h"
#include "core/result_set.h"
#include "tests/client/fake_server.h"
#include "tests/e2e/server_session.h"
#include "tests/console/result_builder.h"
#include "tests/support/child_process.h"
#include "wire/frames.h"

namespace {

using client_test::fake_peer;
using client_test::fake_server;
using vyr_test::accepted_answer;
using vyr_test::login_frame;
using vyr_test::logout_frame;
using vyr_test::request_frame;

// A u64 column "vkey" holding 5 and a string column "name" holding "ab".
std::string two_column_answer() {
    // The encoded frame starts with a four-byte little-endian length, which the cut answer in the
    // first test edits in place.
    orin::result_set set;
    console_test::add_value<std::uint64_t>(console_test::add_column(set, "vkey", orin::element_type::u64), 5);
    console_test::add_text(console_test::add_column(set, "name", orin::element_type::string), "ab");
    orin::byte_buffer out;
    orin::wire::put_ok_answer(out, set);
    return std::string(out.begin(), out.end());
}

// What the console prints for two_column_answer, the header row and then the one data row, matched
// verbatim in the output.
const std::string table = "\n|-vkey-|-name-| \n| 5    | ab   |\n";

// Runs vyr_client against `server` with these input lines.
vyr_test::process_result run_client(const fake_server& server, const std::string& input) {
    // Each run gets a fresh working folder, removed afterwards, and connects to the fake server's
    // port on the loopback address.
    const std::string folder = vyr_test::make_temp_folder();
    vyr_test::process_result result = vyr_test::run_process(
        VYR_CLIENT_PATH, {"ann", "pw", "127.0.0.1", std::to_string(server.port())}, folder, input);
    std::filesystem::remove_all(folder);
    return result;
}

// True iff `text` holds the pieces one after the other.
::testing::AssertionResult holds_in_order(const std::string& text, const std::vector<std::string>& pieces) {
    // Each piece is searched from where the previous one ended, so the pieces must appear in this
    // order without overlapping; text between them is ignored.
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = text.find(piece, at);
        if (found == std::string::npos) return ::testing::AssertionFailure() << "no \"" << piece << "\" in order in:\n" << text;
        at = found + piece.size();
    }
    return ::testing::AssertionSuccess();
}

TEST(ClientConsoleAnswers, BadAnswersAreFailedCommandsAndTheSessionGoesOn) {
    const std::string good = two_column_answer();
    // Dropping the last byte and lowering the length's low byte by one keeps the frame whole, but
    // its last string now has one byte fewer than its declared length.
    std::string cut = good.substr(0, good.size() - 1);
    cut[0] = static_cast<char>(cut[0] - 1);  // a frame that ends inside the last string
    struct answer_case {
        std::string answer;
        std::size_t piece;
    };
    // The cut frame, status 7, the good answer sent one byte at a time, and status 1, an ordinary
    // failure that prints no bad answer message; a piece of 0 sends the answer at once.
    const std::vector<answer_case> answers = {
        {cut, 0}, {std::string("\x01\0\0\0\x07", 5), 0}, {good, 1}, {std::string("\x01\0\0\0\x01", 5), 0}};
    fake_server server([&](fake_peer& peer) {
        // Any frame other than the expected one ends the script early, so the later output checks
        // fail.
        if (peer.read_frame() != login_frame("ann", "pw")) return;
        peer.send(accepted_answer, 1);
        for (const answer_case& a : answers) {
            if (peer.read_frame() != request_frame("get 0 all")) return;
            peer.send(a.answer, a.piece);
        }
        if (peer.read_frame() != logout_frame()) return;
        peer.read_to_end();
    });
    // One command for each scripted answer, then exit, which sends the logout frame the script
    // waits for.
    const vyr_test::process_result result = run_client(server, "get 0 all\nget 0 all\nget 0 all\nget 0 all\nexit\n");
    EXPECT_TRUE(server.finish());
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(holds_in_order(result.output,
                               {"login successful.\n127.0.0.1:>",
                                "bad answer: wire column: value exceeds the bytes left\nexecute failed, use time: ",
                                " us.\n127.0.0.1:>bad answer: answer: status is neither ok nor failed\n"
                                "execute failed, use time: ",
                                " us.\n127.0.0.1:>" + table + "execute successful, use time: ",
                                " us.\n127.0.0.1:>execute failed, use time: ", " us.\n127.0.0.1:>"}));
    // The first and last occurrences coincide, so only the good answer counts as a success.
    EXPECT_EQ(result.output.find("execute successful"), result.output.rfind("execute successful"));
}

TEST(ClientConsoleAnswers, AConnectionLostMidAnswerStaysClosedUntilExit) {
    const std::string good = two_column_answer();
    fake_server server([&](fake_peer& peer) {
        if (peer.read_frame() != login_frame("ann", "pw")) return;
        peer.send(accepted_answer);
        if (peer.read_frame() != request_frame("kvs")) return;
        // Only the first ten bytes of the answer go out, and then the script returns, so the
        // connection ends mid-answer.
        peer.send(good.substr(0, 10));
    });
    // The first kvs sees the stream end. The second finds the socket closed and fails to send. The
    // exit line still ends the client with code 0.
    const vyr_test::process_result result = run_client(server, "kvs\nkvs\nexit\n");
    EXPECT_TRUE(server.finish());
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(holds_in_order(result.output, {"127.0.0.1:>rsz == 0 and error is: ", "\nsocket is closed.\n127.0.0.1:>",
                                               "send error Transport endpoint is not connected\nrsz == -1.\n"
                                               "socket is closed.\n127.0.0.1:>"}));
}

TEST(ClientConsoleLogin, OnlyAWholeStatusZeroAnswerLogsIn) {
    struct login_case {
        const char* label;
        std::string answer;
        const char* message;
    };
    // Statuses 1 and 2 both fail, a length of all 0xff bytes is reported as a bad format, and an
    // empty answer means the server sends nothing before its script returns.
    const login_case cases[] = {
        {"refused", std::string("\x01\0\0\0\x01", 5), "login failed.\n"},
        {"unknown status", std::string("\x01\0\0\0\x02", 5), "login failed.\n"},
        {"logout length", std::string(4, '\xff'), "login message is bad format.\n"},
        {"server closes", "", "login failed!\n"},
    };
    for (const login_case& c : cases) {
        SCOPED_TRACE(c.label);
        fake_server server([&](fake_peer& peer) {
            // The login frame is read without being compared, since every case refuses the login
            // anyway.
            peer.read_frame();
            peer.send(c.answer);
        });
        const vyr_test::process_result result = run_client(server, "kvs\n");
        EXPECT_TRUE(server.finish());
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_TRUE(holds_in_order(result.output, {"code is: tarn.\n", c.message}));
        // No prompt appears, so the kvs line is never run after a failed login.
        EXPECT_EQ(result.output.find(":>"), std::string::npos);
    }
}

}  // namespace
