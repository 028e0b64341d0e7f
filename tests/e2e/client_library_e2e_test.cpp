// libvyr_client_lib.so against a real vyr_server on 127.0.0.1: logins, a
// refused command, an answer larger than the receive buffer, every element
// type and the empty string read back through the result API, two threads
// with their own connections, and a server that stops under a connection.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "client/vyr_client.h"
#include "tests/e2e/server_session.h"
#include "tests/support/loopback_socket.h"

namespace {

// The one account every login in this file uses; the wrong-password test changes only the
// password, so a refusal there comes from the password alone.
constexpr const char* user = "ann";
constexpr const char* password = "ann's secret";

// Sends the command by its byte count rather than up to a terminator, so "" goes out with length
// 0. A null answer means the command failed or nothing was sent; any other answer belongs to the
// caller until del_datas.
result_set* run(const std::string& command) { return exec(command.data(), static_cast<int>(command.size())); }

// True iff the server executed the command (the answer is released).
bool executes(const std::string& command) {
    result_set* answer = run(command);
    // The answer is released before the check, so only whether one came back is kept; the pointer
    // value is compared, never read.
    del_datas(answer);
    return answer != nullptr;
}

std::string captured_output() {
    // The library's printf output may still sit in the stdio buffer, and without the flush it
    // would miss the capture. Each call ends the capture begun by CaptureStdout.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::string text_at(const result_cell* cell) {
    char* bytes = nullptr;
    std::uint64_t length = 0;
    as_str(&bytes, &length, cell);
    // Built from the reported length rather than up to a terminator, so zero bytes inside a cell
    // survive; a null buffer reads as empty.
    std::string text(bytes == nullptr ? "" : bytes, length);
    std::free(bytes);
    return text;
}

// Each test gets a fresh folder and its own server, started before the test body runs and stopped
// after it.
class ClientLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // The config must exist before start, because the server reads it when it starts.
        folder_.write_config();
        server_ = folder_.start();
    }
    void TearDown() override {
        // Expected to succeed even with no open connection, as after a failed login or after the
        // server has stopped mid-test.
        EXPECT_TRUE(exit_to_server());
        stop_server();
    }

    bool log_in() { return connect_to_server("127.0.0.1", folder_.port(), user, password); }

    // Can be called twice: the server-stop test calls it in its body, and TearDown's second call
    // returns at the null check.
    void stop_server() {
        if (!server_) return;
        server_->send_signal(SIGTERM);
        // SIGTERM must end the server with exit code 0.
        EXPECT_EQ(server_->finish().exit_code, 0);
        server_.reset();
    }

    vyr_test::server_folder folder_{VYR_SERVER_PATH};
    std::unique_ptr<vyr_test::running_process> server_;
};

TEST(ClientLibraryConnect, APortWhereNothingListensIsRefused) {
    // Held bound and never listening, so no other test's server can take it.
    const vyr_test::loopback_socket refusing(vyr_test::loopback_socket::role::tcp_refusing);
    ASSERT_TRUE(refusing.ok());
    testing::internal::CaptureStdout();
    // Nothing listens on the port, so connect fails at once and the library prints the system's
    // text for ECONNREFUSED.
    EXPECT_FALSE(connect_to_server("127.0.0.1", refusing.port(), user, password));
    EXPECT_TRUE(exit_to_server());
    EXPECT_EQ(captured_output(), "connect error Connection refused!\n");
}

TEST_F(ClientLibrary, AWrongPasswordIsRefusedAndTheNextLoginWorks) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(connect_to_server("127.0.0.1", folder_.port(), user, "guess"));
    // After a refused login there is no open connection, so the command fails at send, which is
    // the second captured line.
    EXPECT_EQ(run("kvs"), nullptr);
    EXPECT_TRUE(exit_to_server());
    EXPECT_EQ(captured_output(), "login failed.\nsend error Transport endpoint is not connected\n");
    // A refused login leaves nothing behind that blocks a new one.
    ASSERT_TRUE(log_in());
    EXPECT_TRUE(executes("kvs"));
}

TEST_F(ClientLibrary, ARefusedCommandLeavesTheConnectionUsable) {
    ASSERT_TRUE(log_in());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(executes("get \"no such map\" all"));
    EXPECT_FALSE(executes(""));
    // A refused command prints nothing on the client side; only the null answer reports it.
    EXPECT_EQ(captured_output(), "");
    result_set* created = run("c map i64 i64 \"m\"");
    ASSERT_NE(created, nullptr);
    // The create answer's one cell is the new map's vkey, 0 here because the failed get and the
    // empty command created nothing.
    EXPECT_EQ(as_uint64(at(0, 0, created)), 0u);
    del_datas(created);
}

TEST_F(ClientLibrary, AnAnswerLargerThanTheReceiveBufferComesWhole) {
    ASSERT_TRUE(log_in());
    ASSERT_TRUE(executes("c vector string \"big\""));
    // Ten rows of 60000 bytes make an answer of over 600000 bytes, which has to arrive in many
    // reads and be joined.
    constexpr int rows = 10;
    for (int row = 0; row < rows; ++row) {
        // Each row has its own letter ('a' to 'j'), so a lost, repeated or reordered piece shows
        // as a wrong row.
        ASSERT_TRUE(executes("ins \"big\" last " + std::string(60000, static_cast<char>('a' + row))));
    }
    result_set* all = run("get \"big\" all");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(rows_of(all), static_cast<std::uint64_t>(rows));
    for (int row = 0; row < rows; ++row) {
        EXPECT_EQ(text_at(at(static_cast<std::uint64_t>(row), 0, all)), std::string(60000, static_cast<char>('a' + row)));
    }
    del_datas(all);
}

// Each cell read with the reader of its type, as text.
std::string read_i08(const result_cell* c) { return std::to_string(as_int8(c)); }
std::string read_i16(const result_cell* c) { return std::to_string(as_int16(c)); }
std::string read_i32(const result_cell* c) { return std::to_string(as_int32(c)); }
std::string read_i64(const result_cell* c) { return std::to_string(as_int64(c)); }
std::string read_u08(const result_cell* c) { return std::to_string(as_uint8(c)); }
std::string read_u16(const result_cell* c) { return std::to_string(as_uint16(c)); }
std::string read_u32(const result_cell* c) { return std::to_string(as_uint32(c)); }
std::string read_u64(const result_cell* c) { return std::to_string(as_uint64(c)); }
// std::to_string prints six decimals, so 1.5 reads back as "1.500000".
std::string read_float(const result_cell* c) { return std::to_string(as_float(c)); }
std::string read_double(const result_cell* c) { return std::to_string(as_double(c)); }
std::string read_date(const result_cell* c) {
    int year = 0, month = 0, day = 0;
    as_date(&year, &month, &day, c);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}
std::string read_time(const result_cell* c) {
    int hour = 0, minute = 0, second = 0, fraction = 0;
    as_time(&hour, &minute, &second, &fraction, c);
    char text[32];
    // The fraction is in nanoseconds: "13:14:15.5" comes back as 500000000 and prints as
    // ".500000000".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%09d", hour, minute, second, fraction);
    return text;
}
std::string read_datetime(const result_cell* c) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    as_datetime(&year, &month, &day, &hour, &minute, &second, &fraction, c);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%09d", year, month, day, hour, minute, second,
                  fraction);
    return text;
}

TEST_F(ClientLibrary, EveryElementTypeReadsBackThroughTheResultApi) {
    // One map per type with that type as both key and value, so the same text serves as the key,
    // the value and the lookup.
    struct type_case {
        const char* type;
        // The string and datetime values are quoted because they contain a blank.
        const char* text;  // as the command writes it
        std::string (*read)(const result_cell*);
        const char* read_back;
    };
    const type_case cases[] = {
        {"i08", "-5", read_i08, "-5"},
        {"i16", "-300", read_i16, "-300"},
        {"i32", "-70000", read_i32, "-70000"},
        {"i64", "-5000000000", read_i64, "-5000000000"},
        {"u08", "250", read_u08, "250"},
        {"u16", "60000", read_u16, "60000"},
        {"u32", "4000000000", read_u32, "4000000000"},
        {"u64", "18446744073709551615", read_u64, "18446744073709551615"},
        {"float", "1.5", read_float, "1.500000"},
        {"double", "-0.25", read_double, "-0.250000"},
        {"string", "\"two words\"", text_at, "two words"},
        {"date", "2024-02-29", read_date, "2024-02-29"},
        {"time", "13:14:15.5", read_time, "13:14:15.500000000"},
        {"datetime", "\"2024-02-29 13:14:15.5\"", read_datetime, "2024-02-29 13:14:15.500000000"},
    };
    ASSERT_TRUE(log_in());
    for (const type_case& c : cases) {
        SCOPED_TRACE(c.type);
        // Map names are "t_i08", "t_i16" and so on, one per case, so no case collides with a map
        // made by an earlier one.
        const std::string map = std::string("\"t_") + c.type + "\"";
        ASSERT_TRUE(executes("c map " + std::string(c.type) + " " + c.type + " " + map));
        ASSERT_TRUE(executes("ins " + map + " " + c.text + " " + c.text));
        // The whole-map read and the lookup by key must each give exactly one cell holding the
        // inserted value.
        for (const std::string& query : {"get " + map + " all", "get " + map + " value " + c.text}) {
            SCOPED_TRACE(query);
            result_set* answer = run(query);
            ASSERT_NE(answer, nullptr);
            ASSERT_EQ(cols_of(answer), 1u);
            ASSERT_EQ(rows_of(answer), 1u);
            EXPECT_EQ(c.read(at(0, 0, answer)), c.read_back);
            del_datas(answer);
        }
    }
}

TEST_F(ClientLibrary, AnEmptyStringIsAnEmptyCell) {
    ASSERT_TRUE(log_in());
    ASSERT_TRUE(executes("c map i32 string \"m\""));
    // Key 2 holds a non-empty value, so a read of key 1 that returned the wrong row would not show
    // length 0.
    ASSERT_TRUE(executes("ins \"m\" 1 \"\""));
    ASSERT_TRUE(executes("ins \"m\" 2 x"));
    result_set* values = run("get \"m\" value 1");
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(rows_of(values), 1u);
    char* bytes = nullptr;
    // Preset to 99 so that the check proves as_str wrote the length.
    std::uint64_t length = 99;
    as_str(&bytes, &length, at(0, 0, values));
    EXPECT_EQ(length, 0u);
    std::free(bytes);
    del_datas(values);
}

TEST_F(ClientLibrary, TwoThreadsRunCommandsOnTheirOwnConnections) {
    constexpr int keys = 300;
    // Each thread logs in itself, and the test passes only if each thread's commands go over its
    // own connection. Values are k*10+thread, so an answer that crossed threads is wrong: for k=7,
    // thread 1 expects 71 and thread 0 would return 70.
    auto work = [this](int thread, bool& ok) {
        ok = log_in();
        const std::string map = "\"thread" + std::to_string(thread) + "\"";
        ok = ok && executes("c map i32 i32 " + map);
        // Each loop stops at the first failure, leaving ok false.
        for (int k = 0; ok && k < keys; ++k) {
            ok = executes("ins " + map + " " + std::to_string(k) + " " + std::to_string(k * 10 + thread));
        }
        for (int k = 0; ok && k < keys; ++k) {
            result_set* value = run("get " + map + " value " + std::to_string(k));
            ok = value != nullptr && rows_of(value) == 1 && as_int32(at(0, 0, value)) == k * 10 + thread;
            del_datas(value);
        }
        // exit_to_server runs even after a failure, so a connection is never left open; its result
        // is then combined with ok.
        ok = exit_to_server() && ok;
    };
    bool ok[2] = {false, false};
    // std::ref is needed because std::thread copies its arguments, and the result must land in
    // ok[0].
    std::thread first(work, 0, std::ref(ok[0]));
    std::thread second(work, 1, std::ref(ok[1]));
    first.join();
    second.join();
    EXPECT_TRUE(ok[0]);
    EXPECT_TRUE(ok[1]);
}

TEST_F(ClientLibrary, AServerThatStopsFailsTheNextCallWithoutHanging) {
    ASSERT_TRUE(log_in());
    ASSERT_TRUE(executes("kvs"));
    stop_server();
    testing::internal::CaptureStdout();
    // Both calls must return null without blocking; the second shows that a broken connection
    // stays failed.
    EXPECT_EQ(run("kvs"), nullptr);
    EXPECT_EQ(run("kvs"), nullptr);
    EXPECT_TRUE(exit_to_server());
    const std::string output = captured_output();
    // Only the not-connected send error must appear; any other failure text around it is allowed.
    EXPECT_NE(output.find("send error Transport endpoint is not connected\n"), std::string::npos) << output;
}

}  // namespace
