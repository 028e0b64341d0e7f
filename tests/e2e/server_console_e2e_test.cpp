// vyr_server and the console it prints to: a console that has gone away, one
// that never reads, bytes from a client that a terminal would act on, and
// the log lines of a fault. The server's standard output is a pipe that the
// test reads, closes or leaves alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/server_session.h"

namespace {

using vyr_test::accepted_answer;
using vyr_test::refused_answer;
using vyr_test::wire_connection;

// A stop ends the process well within this, whatever its console does.
constexpr int stop_limit_ms = 10000;

// A restore of a file that does not exist: refused, and the engine prints
// the path on the console.
std::string failing_restore(const std::string& path) { return "restore \"" + path + "\""; }

TEST(ServerConsole, AConsoleThatHasGoneAwayLeavesTheServerServing) {
    vyr_test::server_folder folder(VYR_SERVER_PATH);
    folder.write_config();
    auto server = folder.start();
    server->close_output();
    wire_connection connection(folder.port());
    ASSERT_EQ(connection.login("ann", "ann's secret"), accepted_answer);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(connection.command(failing_restore("/nonexistent/x")), refused_answer) << i;
    }
    // Still serving: an answer with a table.
    EXPECT_GT(connection.command("create vector i32").size(), refused_answer.size());
    server->send_signal(SIGTERM);
    const vyr_test::process_result ended = server->wait_without_reading(stop_limit_ms);
    EXPECT_EQ(ended.term_signal, 0);
    EXPECT_EQ(ended.exit_code, 0);
}

TEST(ServerConsole, AConsoleThatIsNeverReadHoldsUpNoWorkerAndNoStop) {
    vyr_test::server_folder folder(VYR_SERVER_PATH);
    folder.write_config();
    auto server = folder.start();
    // More than the pipe and the console's queue hold together: 17 clients
    // each pipeline 40 failing restores whose paths are 2,000 bytes long.
    constexpr int clients = 17;
    constexpr int restores = 40;
    const std::string request = vyr_test::request_frame(failing_restore("/" + std::string(2000, 'p')));
    std::string pipelined;
    for (int i = 0; i < restores; ++i) pipelined += request;
    std::vector<std::unique_ptr<wire_connection>> connections;
    for (int c = 0; c < clients; ++c) {
        connections.push_back(std::make_unique<wire_connection>(folder.port()));
        ASSERT_EQ(connections.back()->login("ann", "ann's secret"), accepted_answer) << c;
    }
    for (auto& connection : connections) ASSERT_TRUE(connection->send_bytes(pipelined));
    for (int c = 0; c < clients; ++c) {
        for (int i = 0; i < restores; ++i) {
            ASSERT_EQ(connections[c]->read_answer(), refused_answer) << "client " << c << ", restore " << i;
        }
    }
    wire_connection late(folder.port());
    EXPECT_EQ(late.login("bob", "p@ss w0rd"), accepted_answer);
    server->send_signal(SIGTERM);
    const vyr_test::process_result ended = server->wait_without_reading(stop_limit_ms);
    EXPECT_EQ(ended.term_signal, 0);
    EXPECT_EQ(ended.exit_code, 0);
    const std::string log = folder.read_file("vyr_zom_s.log");
    EXPECT_NE(log.find("lines were dropped"), std::string::npos) << log;
}

TEST(ServerConsole, ControlBytesFromAClientReachTheConsoleEscaped) {
    vyr_test::server_folder folder(VYR_SERVER_PATH);
    folder.write_config();
    auto server = folder.start();
    wire_connection connection(folder.port());
    ASSERT_EQ(connection.login("ann", "ann's secret"), accepted_answer);
    // The command's own escapes put the bytes 0x1b, 0x07 and 0x0d in the path.
    ASSERT_EQ(connection.command(failing_restore("/x/\\x1b[2J\\x07\\ry")), refused_answer);
    const std::string shown = "not exists file named /x/\\x1b[2J\\x07\\x0dy\n";
    EXPECT_TRUE(server->read_until(shown, 10000)) << server->output();
    EXPECT_EQ(server->output().find_first_of("\x1b\x07\r"), std::string::npos);
    server->send_signal(SIGTERM);
    EXPECT_EQ(server->finish(stop_limit_ms).exit_code, 0);
}

TEST(ServerFaults, EachFaultSignalIsInTheLogWhenTheProcessHasEnded) {
    for (const int fault : {SIGSEGV, SIGABRT, SIGILL}) {
        SCOPED_TRACE(fault);
        vyr_test::server_folder folder(VYR_SERVER_PATH);
        folder.write_config();
        auto server = folder.start();
        server->send_signal(fault);
        const vyr_test::process_result ended = server->finish(stop_limit_ms);
        EXPECT_EQ(ended.exit_code, 128 + fault);
        const std::string log = folder.read_file("vyr_zom_s.log");
        EXPECT_NE(log.find("catch signal: " + std::to_string(fault) + ", abnormal."), std::string::npos) << log;
    }
}

}  // namespace
