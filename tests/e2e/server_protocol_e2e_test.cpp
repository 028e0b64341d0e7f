// vyr_server spoken to with raw frames on 127.0.0.1: logins, logouts,
// commands and their answers byte for byte, frames in pieces and pipelined,
// oversize and malformed frames, many clients at once.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/server_answer_bytes.h"
#include "tests/e2e/server_session.h"

namespace {

using vyr_test::accepted_answer;
using vyr_test::refused_answer;
using vyr_test::wire_connection;

// The command payload cap of these tests' servers.
constexpr std::uint32_t test_frame_cap = 1024;

class ServerProtocol : public ::testing::Test {
protected:
    void SetUp() override {
        // This must run before start, because start waits for a "listening on port" line that
        // names the port this configuration sets.
        folder_.write_config("max_frame_bytes = " + std::to_string(test_frame_cap));
        server_ = folder_.start();
    }
    // Each test gets its own server, and here it is stopped with SIGTERM and expected to exit with
    // code 0, with its captured output shown on failure.
    void TearDown() override {
        server_->send_signal(SIGTERM);
        const vyr_test::process_result ended = server_->finish();
        EXPECT_EQ(ended.exit_code, 0) << ended.output;
        // Neither a password nor a login payload is ever logged.
        const std::string log = folder_.read_file("vyr_zom_s.log");
        // This runs only after finish has returned, so the log holds everything the server wrote
        // during the test, including every login attempt.
        for (const vyr_test::test_user& user : vyr_test::test_users()) EXPECT_EQ(log.find(user.password), std::string::npos);
    }

    // A connection that has logged in as ann.
    std::unique_ptr<wire_connection> logged_in() {
        auto connection = std::make_unique<wire_connection>(folder_.port());
        // This uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions
        // returning void; a failed login still returns the connection, and the caller's next
        // comparison then fails on it.
        EXPECT_EQ(connection->login("ann", "ann's secret"), accepted_answer);
        return connection;
    }

    vyr_test::server_folder folder_{VYR_SERVER_PATH};
    std::unique_ptr<vyr_test::running_process> server_;
};

// These are the exact bytes answered to "c map i32 string" on a freshly started server, compared
// whole by several tests below.
const std::string create_answer = std::string("\x3d\0\0\0", 4) + std::string(1, '\0') +
                                  std::string("\x02\0\0\0\0\0\0\0", 8) + std::string("\x04\0", 2) + "vkey" +
                                  std::string("\x03\x01\0", 3) + std::string("\x01\0\0\0\0\0\0\0", 8) +
                                  std::string(8, '\0') + std::string("\x09\0", 2) + "vkey(hex)" + "\x04\x02\x02" +
                                  std::string("\x01\0\0\0\0\0\0\0", 8) + std::string("\x03\0", 2) + "0x0";

TEST_F(ServerProtocol, AnswersLoginsByteForByte) {
    struct login_case {
        const char* name;
        std::string user;
        std::string password;
        const std::string& answer;
    };
    // Each case opens a fresh connection, so one refusal cannot affect the next; "Ann" being
    // refused shows that user names are compared case-sensitively, and the empty pair is refused
    // rather than closing the socket.
    const login_case cases[] = {
        {"ann", "ann", "ann's secret", accepted_answer},
        {"bob", "bob", "p@ss w0rd", accepted_answer},
        {"wrong password", "ann", "p@ss w0rd", refused_answer},
        {"unknown user", "carl", "ann's secret", refused_answer},
        {"empty user and password", "", "", refused_answer},
        {"user name differing in case", "Ann", "ann's secret", refused_answer},
    };
    for (const login_case& c : cases) {
        SCOPED_TRACE(c.name);
        wire_connection connection(folder_.port());
        EXPECT_EQ(connection.login(c.user, c.password), c.answer);
    }
}

TEST_F(ServerProtocol, ARefusedLoginLeavesTheConnectionReadyForAnother) {
    wire_connection connection(folder_.port());
    EXPECT_EQ(connection.login("ann", "guess"), refused_answer);
    // A refused login leaves the socket open, so a second login on the same connection is accepted
    // and a command then gets the fresh-server create answer.
    EXPECT_EQ(connection.login("ann", "ann's secret"), accepted_answer);
    EXPECT_EQ(connection.command("c map i32 string"), create_answer);
}

TEST_F(ServerProtocol, LogoutClosesWithoutAnAnswer) {
    {
        SCOPED_TRACE("before the login");
        wire_connection connection(folder_.port());
        ASSERT_TRUE(connection.send_bytes(vyr_test::logout_frame()));
        EXPECT_TRUE(connection.closed_by_server());
    }
    {
        SCOPED_TRACE("after the login");
        auto connection = logged_in();
        ASSERT_TRUE(connection->send_bytes(vyr_test::logout_frame()));
        EXPECT_TRUE(connection->closed_by_server());
    }
    {
        SCOPED_TRACE("behind a command in the same send");
        auto connection = logged_in();
        // The command and the logout frame travel in one send; the server must still answer kvs,
        // with no columns on a fresh server, before it closes.
        ASSERT_TRUE(connection->send_bytes(vyr_test::request_frame("kvs") + vyr_test::logout_frame()));
        EXPECT_EQ(connection->read_answer(), vyr_test::ok_answer({}));
        EXPECT_TRUE(connection->closed_by_server());
    }
}

TEST_F(ServerProtocol, AnswersCreateAndKvsByteForByte) {
    auto connection = logged_in();
    EXPECT_EQ(connection->command("kvs"), vyr_test::ok_answer({}));
    EXPECT_EQ(connection->command("c map i32 string"), create_answer);
    EXPECT_EQ(connection->command("kvs"),
              vyr_test::ok_answer({vyr_test::string_column("skey", {""}), vyr_test::u64_column("vkey", {0}),
                                   vyr_test::string_column("vkey(hex)", {"0x0"}), vyr_test::u64_column("count", {0}),
                                   vyr_test::string_column("ctype", {"map"}), vyr_test::string_column("ktype", {"i32"}),
                                   vyr_test::string_column("vtype", {"string"})}));
}

TEST_F(ServerProtocol, ARefusedCommandIsAnsweredAndTheConnectionStaysUsable) {
    auto connection = logged_in();
    // The cases are an empty command, an unknown word, and two malformed requests; each is
    // answered with refused_answer on the same socket, and the create afterwards still gets the
    // fresh-server answer.
    for (const char* refused : {"", "bogus", "get 99 all", "c map i32"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(connection->command(refused), refused_answer);
    }
    EXPECT_EQ(connection->command("c map i32 string"), create_answer);
}

TEST_F(ServerProtocol, AFrameSentOneByteAtATimeIsAnsweredOnce) {
    auto connection = logged_in();
    // Each byte goes out in its own send, so the server must buffer a partial length field and
    // payload; exactly one answer must come, and the next command proves no byte was left over or
    // read twice.
    for (char byte : vyr_test::request_frame("c map i32 string")) {
        ASSERT_TRUE(connection->send_bytes(std::string(1, byte)));
    }
    EXPECT_EQ(connection->read_answer(), create_answer);
    EXPECT_EQ(connection->command("get 0 count"),
              vyr_test::ok_answer({vyr_test::u64_column("", {0})}));
}

TEST_F(ServerProtocol, FramesInOneSendAreAnsweredInOrder) {
    wire_connection connection(folder_.port());
    // Four frames go out in one send; the answers must come back in send order, and the refused
    // "bogus" in the middle must not disturb the frame after it.
    ASSERT_TRUE(connection.send_bytes(vyr_test::login_frame("ann", "ann's secret") +
                                      vyr_test::request_frame("c map i32 string") + vyr_test::request_frame("bogus") +
                                      vyr_test::request_frame("get 0 count")));
    EXPECT_EQ(connection.read_answer(), accepted_answer);
    EXPECT_EQ(connection.read_answer(), create_answer);
    EXPECT_EQ(connection.read_answer(), refused_answer);
    EXPECT_EQ(connection.read_answer(), vyr_test::ok_answer({vyr_test::u64_column("", {0})}));
}

TEST_F(ServerProtocol, AnOversizeLengthClosesTheConnection) {
    struct oversize_case {
        const char* name;
        bool log_in_first;
        std::uint32_t length;
    };
    // Login frames are capped at 4 KiB before login and commands at test_frame_cap after it;
    // 0xFFFFFFFE lies far above both. Each connection sends only a length and ten bytes, so the
    // close must follow from the length alone, without waiting for the payload.
    const oversize_case cases[] = {
        {"login frame above 4 KiB", false, 4097},
        {"command above the configured cap", true, test_frame_cap + 1},
        {"largest length", true, 0xFFFFFFFE},
    };
    for (const oversize_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wire_connection> connection =
            c.log_in_first ? logged_in() : std::make_unique<wire_connection>(folder_.port());
        ASSERT_TRUE(connection->send_bytes(vyr_test::le_bytes(c.length, 4) + "some bytes"));
        EXPECT_TRUE(connection->closed_by_server());
    }
    // A payload of exactly test_frame_cap bytes is still read and answered as a command, so the
    // cap is inclusive: 1024 bytes are answered, while 1025 close the connection.
    auto connection = logged_in();
    EXPECT_EQ(connection->command(std::string(test_frame_cap, 'x')), refused_answer) << "a frame at the cap is read";
}

TEST_F(ServerProtocol, AMalformedLoginGetsNoAnswer) {
    wire_connection connection(folder_.port());
    // user_length 9 points past the 13-byte payload.
    const std::string malformed = vyr_test::le_bytes(13, 4) + vyr_test::le_bytes(9, 4) + "ann" +
                                  vyr_test::le_bytes(2, 4) + "pw";
    // The good login sent behind it must still be parsed from the same stream.
    ASSERT_TRUE(connection.send_bytes(malformed + vyr_test::login_frame("ann", "ann's secret")));
    // The first answer that comes is the one to the good login.
    EXPECT_EQ(connection.read_answer(), accepted_answer);
}

TEST_F(ServerProtocol, SixteenClientsEachGetTheirThousandAnswersRight) {
    constexpr int clients = 16;
    constexpr int commands = 1000;
    std::vector<std::thread> threads;
    // Each thread writes only its own slot of wrong, and the counts are read only after every
    // join.
    std::vector<int> wrong(clients, 0);
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([this, client, &wrong] {
            wire_connection connection(folder_.port());
            if (connection.login("bob", "p@ss w0rd") != accepted_answer) {
                // A failed login counts as all commands wrong, so the final check names that
                // client with a large count.
                wrong[client] = commands;
                return;
            }
            const std::string map = "\"m" + std::to_string(client) + "\"";
            // Only the create answer's length is checked, not its bytes; a refused_answer of 5
            // bytes counts as wrong.
            if (connection.command("c map i32 i32 " + map).size() < 13) ++wrong[client];
            for (int i = 0; i < commands / 2; ++i) {
                // Values differ by client and index, at most 15 * 100000 + 499 = 1500499, which
                // fits an i32, so an answer meant for another connection would not match.
                const std::int32_t value = client * 100000 + i;
                if (connection.command("i " + map + " " + std::to_string(i) + " " + std::to_string(value)) !=
                    vyr_test::ok_answer({})) {
                    ++wrong[client];
                }
                const std::string expected = vyr_test::ok_answer(
                    {vyr_test::column_bytes("", 2, 0, 0, {vyr_test::le_bytes(static_cast<std::uint32_t>(value), 4)})});
                if (connection.command("get " + map + " value " + std::to_string(i)) != expected) ++wrong[client];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int client = 0; client < clients; ++client) EXPECT_EQ(wrong[client], 0) << "client " << client;
}

}  // namespace
