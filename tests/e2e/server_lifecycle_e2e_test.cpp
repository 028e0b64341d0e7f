// vyr_server's life as a process: the login throttle across connections,
// stop signals in every phase, service mode with pause and continue, and
// configuration files that cannot be used.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tests/e2e/server_answer_bytes.h"
#include "tests/e2e/server_session.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/sanitizer_build.h"

namespace {

using vyr_test::accepted_answer;
using vyr_test::refused_answer;
using vyr_test::wire_connection;

// Sends the signal, then waits at most 20000 ms for the process to end and returns how it ended.
vyr_test::process_result stop_with(vyr_test::running_process& server, int signal_number) {
    server.send_signal(signal_number);
    // A stop must not wait for the start-up script or a bind retry: well
    // before this limit the process has ended.
    return server.finish(20000);
}

TEST(ServerThrottle, BansAnAddressAtItsThirtiethFailureUntilTheDeadline) {
    // This build reads the offset file on each clock call, so writing the file moves the server's
    // throttle clock.
    vyr_test::server_folder folder(VYR_SERVER_TEST_CLOCK_PATH);
    folder.write_config();
    auto server = folder.start();
    {
        wire_connection connection(folder.port());
        // Failures 1 to 29 are refused and the connection stays open.
        for (int failure = 1; failure < 30; ++failure) {
            ASSERT_EQ(connection.login("ann", "guess"), refused_answer) << failure;
        }
        // The thirtieth failure is refused, and the server also closes the connection.
        EXPECT_EQ(connection.login("ann", "guess"), refused_answer);
        EXPECT_TRUE(connection.closed_by_server()) << "the banning failure ends its connection";
    }
    {
        SCOPED_TRACE("banned: closed at accept");
        // The connect itself succeeds; the server then closes the socket at once.
        wire_connection connection(folder.port());
        ASSERT_TRUE(connection.connected());
        EXPECT_TRUE(connection.closed_by_server());
    }
    {
        // Ten seconds before the deadline, which leaves a busy machine time
        // to get here; the last millisecond is the throttle's unit tests' job.
        SCOPED_TRACE("before the deadline");
        // The offset is read on each clock call. Fifty seconds ahead is ten before the deadline,
        // so the ban still holds.
        folder.write_file("throttle_clock_offset", "50");
        wire_connection connection(folder.port());
        EXPECT_TRUE(connection.closed_by_server());
    }
    {
        SCOPED_TRACE("at the deadline");
        // Sixty-one seconds ahead is past a deadline sixty seconds after the ban, so a correct
        // login is accepted.
        folder.write_file("throttle_clock_offset", "61");
        wire_connection connection(folder.port());
        EXPECT_EQ(connection.login("ann", "ann's secret"), accepted_answer);
    }
    EXPECT_EQ(stop_with(*server, SIGTERM).exit_code, 0);
}

TEST(ServerStop, EachStopSignalEndsTheServerWithZero) {
    struct stop_case {
        int signal_number;
        const char* log_line;
    };
    // Each signal leaves its own log line; SIGTERM's line says "abnormal", yet the exit code must
    // still be 0.
    const stop_case cases[] = {
        {SIGINT, "want to exit by ctrl-c"},
        {SIGTERM, "catch signal: 15, abnormal."},
        {SIGHUP, "catch by ctrl_handler 2"},
    };
    for (const stop_case& c : cases) {
        SCOPED_TRACE(c.signal_number);
        vyr_test::server_folder folder(VYR_SERVER_PATH);
        folder.write_config();
        auto server = folder.start();
        wire_connection connection(folder.port());
        ASSERT_EQ(connection.login("ann", "ann's secret"), accepted_answer);
        const vyr_test::process_result ended = stop_with(*server, c.signal_number);
        EXPECT_EQ(ended.exit_code, 0) << ended.output;
        EXPECT_TRUE(connection.closed_by_server()) << "open connections are closed";
        const std::string log = folder.read_file("vyr_zom_s.log");
        EXPECT_NE(log.find(c.log_line), std::string::npos) << log;
        EXPECT_NE(log.find("exit successful!"), std::string::npos) << log;
    }
}

TEST(ServerStop, AStopDuringTheStartUpScriptEndsTheServerAtOnce) {
    vyr_test::server_folder folder(VYR_SERVER_PATH);
    folder.write_config();
    std::string script;
    // Enough start-up work that the signal surely arrives while the script is still running.
    for (int line = 0; line < 100000; ++line) script += "clear\n";  // a minute or more of work
    folder.write_file("init.qdr", script);
    for (int signal_number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal_number);
        vyr_test::running_process server(folder.server_path(), folder.path());
        // Waits for this start-up output before signalling, so the stop lands during start-up.
        ASSERT_TRUE(server.read_until("code : tarn.\n"));
        const vyr_test::process_result ended = stop_with(server, signal_number);
        EXPECT_EQ(ended.exit_code, 0) << ended.output;
        // No listening line shows that the stop came before the listener opened.
        EXPECT_EQ(ended.output.find("listening on port"), std::string::npos);
    }
}

TEST(ServerStop, AStopWhileThePortIsTakenEndsTheServer) {
    // A listener on a loopback port holds it, so the server's bind fails.
    vyr_test::loopback_socket taken(vyr_test::loopback_socket::role::tcp_listener);
    ASSERT_TRUE(taken.ok());
    vyr_test::server_folder folder(VYR_SERVER_PATH);
    // The configuration sets only the port, so no users are configured.
    folder.write_file("vyr_qel.toml", "[server]\nport = " + std::to_string(taken.port()) + "\n");
    vyr_test::running_process server(folder.server_path(), folder.path());
    const std::string refused = "bind err, with error is: Address already in use\n";
    // The error line twice in a row shows that the bind was retried before the stop.
    ASSERT_TRUE(server.read_until(refused + refused)) << "the bind is retried: " << server.output();
    const vyr_test::process_result ended = stop_with(server, SIGINT);
    EXPECT_EQ(ended.exit_code, 0) << ended.output;
}

// The service manager's end of NOTIFY_SOCKET: a datagram socket in the
// test's folder; each receive gives up after a minute, as the other waits
// on a server do.
class notify_socket {
public:
    explicit notify_socket(const std::string& path) : path_(path) {
        // Failures are not checked one by one; ok_ below sums them up.
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path is copied at most one byte short of the field, leaving room for the terminating
        // zero.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // Sixty seconds is the receive timeout set on the socket.
        const timeval limit{60, 0};
        // The checks run left to right and stop at the first false one. A path that does not fit
        // with its terminator fails, and then bind is never tried.
        ok_ = fd_ >= 0 && path.size() < sizeof address.sun_path &&
              ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0;
    }
    ~notify_socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return ok_; }
    // Receives datagrams until one equals `text`; false after a silent wait.
    bool wait_for(const std::string& text) {
        char datagram[512];
        for (;;) {
            // On timeout recv returns a negative count, so wait_for gives false. Datagrams that do
            // not match are skipped, and longer ones are cut to 512 bytes.
            const ssize_t got = ::recv(fd_, datagram, sizeof datagram, 0);
            if (got < 0) return false;
            if (std::string(datagram, static_cast<std::size_t>(got)) == text) return true;
        }
    }

private:
    std::string path_;
    int fd_ = -1;
    bool ok_ = false;
};

TEST(ServerService, PauseAndContinueKeepTheDatabase) {
    vyr_test::server_folder folder(VYR_SERVER_PATH);
    folder.write_config();
    // The socket is bound before the server starts, so no message from the server is lost.
    notify_socket manager(folder.path() + "/notify");
    ASSERT_TRUE(manager.ok());
    // Started from another folder: the service works in its executable's.
    vyr_test::running_process server(folder.server_path(), "/", {"--as_service"},
                                     {"NOTIFY_SOCKET=" + folder.path() + "/notify"});
    ASSERT_TRUE(manager.wait_for("READY=1\nSTATUS=running"));
    wire_connection open(folder.port());
    ASSERT_EQ(open.login("ann", "ann's secret"), accepted_answer);
    // Creates the map named kept, which must outlive the pause.
    ASSERT_NE(open.command("c map i32 i32 \"kept\""), refused_answer);

    // SIGUSR1 pauses: the manager sees the paused status, and open connections and the listener
    // close.
    server.send_signal(SIGUSR1);
    ASSERT_TRUE(manager.wait_for("STATUS=paused"));
    EXPECT_TRUE(open.closed_by_server()) << "connections open at a pause are closed";
    // A temporary connection's failed connect shows that nothing is listening.
    EXPECT_FALSE(wire_connection(folder.port()).connected()) << "no listener while paused";

    // SIGUSR2 resumes, and the server reports that it is ready again.
    server.send_signal(SIGUSR2);
    ASSERT_TRUE(manager.wait_for("READY=1\nSTATUS=running"));
    wire_connection again(folder.port());
    ASSERT_EQ(again.login("bob", "p@ss w0rd"), accepted_answer);
    // The expected frame for a count of 0 is 34 bytes: a 4-byte length, then a 30-byte payload
    // made of the status byte, a column count of 8 bytes and a 21-byte column (name length 2,
    // codes 3, value count 8, value 8).
    EXPECT_EQ(again.command("get \"kept\" count"), vyr_test::ok_answer({vyr_test::u64_column("", {0})}));

    server.send_signal(SIGTERM);
    // SIGTERM is reported to the manager as stopping before the process ends.
    EXPECT_TRUE(manager.wait_for("STOPPING=1"));
    const vyr_test::process_result ended = server.finish(20000);
    EXPECT_EQ(ended.exit_code, 0) << ended.output;
    EXPECT_NE(folder.read_file("vyr_zom_s.log").find("service status: paused"), std::string::npos);
}

TEST(ServerService, AStopWhilePausedEndsTheServer) {
    vyr_test::server_folder folder(VYR_SERVER_PATH);
    folder.write_config();
    notify_socket manager(folder.path() + "/notify");
    ASSERT_TRUE(manager.ok());
    vyr_test::running_process server(folder.server_path(), folder.path(), {"--as_service"},
                                     {"NOTIFY_SOCKET=" + folder.path() + "/notify"});
    ASSERT_TRUE(manager.wait_for("READY=1\nSTATUS=running"));
    server.send_signal(SIGUSR1);
    ASSERT_TRUE(manager.wait_for("STATUS=paused"));
    const vyr_test::process_result ended = stop_with(server, SIGTERM);
    EXPECT_EQ(ended.exit_code, 0) << ended.output;
}

TEST(ServerConfig, AnUnusableFileStartsTheServerWithTheDefaults) {
    struct config_case {
        const char* name;
        const char* text;  // null: no file at all
        const char* message;
    };
    // The "not TOML" case matches only the start of its message, since the position after it is
    // not fixed here.
    const config_case cases[] = {
        {"absent", nullptr, "cannot open vyr_qel.toml; listening on port 55554 with no users\n"},
        {"not TOML", "[server\nport = 1\n", "error at position: "},
        {"wrong types", "[server]\nport = \"x\"\n[users]\nusers_list = 5\n", "no integer server.port; listening on port 55554\n"},
        {"missing keys", "[other]\nkey = 1\n", "no users.users_list; every login will be refused\n"},
    };
    for (const config_case& c : cases) {
        SCOPED_TRACE(c.name);
        vyr_test::server_folder folder(VYR_SERVER_PATH);
        // For the absent case nothing is written, so the folder holds no configuration file.
        if (c.text != nullptr) folder.write_file("vyr_qel.toml", c.text);
        vyr_test::running_process server(folder.server_path(), folder.path());
        ASSERT_TRUE(server.read_until(c.message)) << server.output();
        // The default port may be taken on this machine: listening or a bind
        // retry both show a server that started.
        const std::string listening = "listening on port 55554\n";
        const std::string retrying = "bind err";
        EXPECT_TRUE(server.read_until_any({listening, retrying})) << server.output();
        const vyr_test::process_result ended = stop_with(server, SIGTERM);
        EXPECT_EQ(ended.exit_code, 0) << ended.output;
    }
}

// Sanitizers reserve far more address space than any limit a test can set.
constexpr bool address_limit_usable = !vyr_test::address_sanitizer_build && !vyr_test::thread_sanitizer_build;

// The address space the process maps now, in bytes (0 when unknown).
std::uint64_t mapped_bytes(int pid) {
    // VmSize is in kB. A line such as "VmSize:   123456 kB" parses as 123456, since stoull skips
    // the spaces and stops at the next one, and gives 126418944 bytes.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

bool limit_address_space(int pid, rlim_t bytes) {
    rlimit limit{};
    // The current limits are read first, so only the soft limit changes and the hard limit stays
    // as it was.
    if (::prlimit(pid, RLIMIT_AS, nullptr, &limit) != 0) return false;
    limit.rlim_cur = bytes;
    return ::prlimit(pid, RLIMIT_AS, &limit, nullptr) == 0;
}

TEST(ServerMemory, ACommandWhoseMemoryCannotBeHadIsRefusedAndTheServerGoesOn) {
    // Under sanitizers the test is skipped rather than failed.
    if (!address_limit_usable) GTEST_SKIP() << "address-space limits do not work under sanitizers";
    vyr_test::server_folder folder(VYR_SERVER_PATH);
    folder.write_config();
    // One allocation arena: no thread keeps address space in reserve, so the
    // mapped size below is what the process can still grow by.
    auto server = folder.start({}, {"MALLOC_ARENA_MAX=1"});
    wire_connection connection(folder.port());
    ASSERT_EQ(connection.login("ann", "ann's secret"), accepted_answer);
    ASSERT_NE(connection.command("c vector string"), refused_answer);
    const std::string value(60000, 'v');
    // 400 values of 60000 bytes each are 24,000,000 bytes.
    constexpr int values = 400;  // about 24 MB of strings
    for (int key = 0; key < values; ++key) {
        // Each insert answers with an empty frame that has no columns.
        ASSERT_EQ(connection.command("i 0 last " + value), vyr_test::ok_answer({})) << key;
    }
    // Listing every value needs about twice what the values take: allow far less.
    const std::uint64_t mapped = mapped_bytes(server->pid());
    ASSERT_NE(mapped, 0u);
    // The soft limit becomes the mapped size plus 8388608 bytes, far below the roughly 48 MB that
    // listing would need.
    ASSERT_TRUE(limit_address_space(server->pid(), mapped + 8 * 1024 * 1024));

    // The listing is refused, but the server still answers a count of all 400 values.
    EXPECT_EQ(connection.command("get 0 all"), refused_answer);
    EXPECT_EQ(connection.command("get 0 count"), vyr_test::ok_answer({vyr_test::u64_column("", {values})}));
    // With the limit lifted, the same listing succeeds and holds more than the 24,000,000 bytes of
    // values.
    ASSERT_TRUE(limit_address_space(server->pid(), RLIM_INFINITY));
    EXPECT_GT(connection.command("get 0 all").size(), static_cast<std::size_t>(values) * value.size());
    const vyr_test::process_result ended = stop_with(*server, SIGTERM);
    EXPECT_EQ(ended.exit_code, 0) << ended.output;
}

}  // namespace
