// Load on a running vyr_server: N connections (1, 16, 50) on 127.0.0.1, each
// logged in and sending "get <map> value <key>" and "ins <map> <key> <value>"
// commands in turn on a map of 1,000,000 u64 keys, one frame in flight per
// connection. Reports commands per second over all connections and the
// latency percentiles p50 and p99 of one command (send to whole answer).
// The program starts its own server in a temporary folder; "init.qdr" fills
// the map before the server listens.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/le_codec.h"
#include "server/password_digest.h"
#include "wire/frames.h"

namespace {

using clock_type = std::chrono::steady_clock;

constexpr std::uint64_t map_keys = 1'000'000;
constexpr int commands_in_all = 200'000;  // per case, spread over its connections
const char* const user = "load";
const char* const password = "load password";

// The server of this program: started at first use, stopped at exit.
class server_under_load {
public:
    server_under_load() {
        char pattern[] = "/tmp/vyr_load_XXXXXX";
        folder_ = ::mkdtemp(pattern);
        port_ = free_port();
        std::ofstream(folder_ + "/vyr_qel.toml")
            << "[server]\nport = " << port_ << "\n[users]\nusers_list = [ { name = \"" << user
            << "\", password = \"" << orin::server::password_digest(password) << "\" } ]\n";
        std::ofstream script(folder_ + "/init.qdr");
        script << "c map u64 u64\n";
        for (std::uint64_t key = 0; key < map_keys; ++key) script << "i 0 " << key << " " << key * 3 << "\n";
        script.close();
        start();
    }
    ~server_under_load() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (output_ >= 0) ::close(output_);
        std::filesystem::remove_all(folder_);
    }
    std::uint16_t port() const { return port_; }

private:
    static std::uint16_t free_port() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    // Starts the server and waits for its "listening on port" line.
    void start() {
        std::fflush(nullptr);  // the child must not write our buffered output again
        int out[2];
        if (::pipe(out) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind if this program dies
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            if (::chdir(folder_.c_str()) != 0) ::_exit(126);
            ::execl(VYR_SERVER_PATH, VYR_SERVER_PATH, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string seen;
        char chunk[512];
        while (seen.find("listening on port") == std::string::npos) {
            const ssize_t got = ::read(out[0], chunk, sizeof chunk);
            if (got <= 0) {
                std::fprintf(stderr, "the server ended before listening:\n%s\n", seen.c_str());
                std::abort();
            }
            seen.append(chunk, static_cast<std::size_t>(got));
        }
        output_ = out[0];  // kept open: what the server prints later waits in the pipe
    }

    std::string folder_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
    int output_ = -1;  // read end of the server's standard output
};

server_under_load& the_server() {
    static server_under_load server;
    return server;
}

// One logged-in connection, one frame in flight.
class load_connection {
public:
    explicit load_connection(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
        orin::byte_buffer login;
        orin::wire::put_login_frame(login, user, password);
        if (exchange(login) != 0) std::abort();
    }
    ~load_connection() { ::close(fd_); }

    // Sends one frame and reads its whole answer; answers its status byte.
    int exchange(const orin::byte_buffer& frame) {
        if (::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) std::abort();
        answer_.clear();
        std::uint64_t wanted = 4;
        std::uint8_t chunk[65536];
        while (answer_.size() < wanted) {
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got <= 0) std::abort();
            answer_.insert(answer_.end(), chunk, chunk + got);
            if (answer_.size() >= 4) wanted = 4 + std::uint64_t{orin::decode_u32(answer_.data())};
        }
        return answer_[4];
    }

private:
    int fd_ = -1;
    orin::byte_buffer answer_;
};

// Keys that no ins has used yet, over every case of the run.
std::atomic<std::uint64_t> next_new_key{map_keys};

// One connection's share of a case: its latencies in nanoseconds.
void drive(int connection, int commands, std::vector<std::int64_t>& latencies) {
    load_connection wire(the_server().port());
    std::mt19937_64 random(7919 * static_cast<std::uint64_t>(connection + 1));
    std::uniform_int_distribution<std::uint64_t> stored_key(0, map_keys - 1);
    orin::byte_buffer frame;
    latencies.reserve(static_cast<std::size_t>(commands));
    for (int i = 0; i < commands; ++i) {
        frame.clear();
        const std::uint64_t key = stored_key(random);
        const std::string text = i % 2 == 0 ? "get 0 value " + std::to_string(key)
                                            : "ins 0 " + std::to_string(next_new_key++) + " " + std::to_string(key);
        orin::wire::put_request_frame(frame, text);
        const auto start = clock_type::now();
        if (wire.exchange(frame) != 0) {
            std::fprintf(stderr, "refused: %s\n", text.c_str());
            std::abort();
        }
        latencies.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(clock_type::now() - start).count());
    }
}

double percentile_us(std::vector<std::int64_t>& sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return static_cast<double>(sorted[at]) / 1000.0;
}

void BM_ServerLoad(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    const int per_connection = commands_in_all / connections;
    the_server();
    for (auto _ : state) {
        std::vector<std::vector<std::int64_t>> latencies(static_cast<std::size_t>(connections));
        std::vector<std::thread> clients;
        const auto start = clock_type::now();
        for (int c = 0; c < connections; ++c) {
            clients.emplace_back(drive, c, per_connection, std::ref(latencies[static_cast<std::size_t>(c)]));
        }
        for (std::thread& client : clients) client.join();
        const double seconds = std::chrono::duration<double>(clock_type::now() - start).count();
        state.SetIterationTime(seconds);
        std::vector<std::int64_t> all;
        for (const auto& one : latencies) all.insert(all.end(), one.begin(), one.end());
        std::sort(all.begin(), all.end());
        state.counters["commands_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["p50_us"] = percentile_us(all, 0.50);
        state.counters["p99_us"] = percentile_us(all, 0.99);
    }
}

BENCHMARK(BM_ServerLoad)->Arg(1)->Arg(16)->Arg(50)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
