// vyr_local's start-up: wall time from starting the process to its first
// prompt (the 1,048,576-slot table and free list built, "init.qdr" looked
// for), and the resident memory of the empty database at that prompt.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

extern char** environ;

namespace {

constexpr const char* prompt = "vyr_qel_local:>";

// Resident memory of a process in KiB, from /proc; 0 when unreadable.
double resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0;
}

void BM_StartToFirstPrompt(benchmark::State& state) {
    double rss = 0;
    for (auto _ : state) {
        int to_child[2];
        int from_child[2];
        if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(to_child[0], STDIN_FILENO);
            ::dup2(from_child[1], STDOUT_FILENO);
            char* const argv[] = {const_cast<char*>(VYR_LOCAL_PATH), nullptr};
            ::execve(VYR_LOCAL_PATH, argv, environ);
            ::_exit(127);
        }
        ::close(to_child[0]);
        ::close(from_child[1]);
        std::string seen;
        char chunk[4096];
        ssize_t got = 0;
        while (seen.find(prompt) == std::string::npos && (got = ::read(from_child[0], chunk, sizeof chunk)) > 0) {
            seen.append(chunk, static_cast<std::size_t>(got));
        }
        state.PauseTiming();
        rss = resident_kib(child);
        ::close(to_child[1]);  // end of input: the console leaves
        while (::read(from_child[0], chunk, sizeof chunk) > 0) {
        }
        ::close(from_child[0]);
        ::waitpid(child, nullptr, 0);
        state.ResumeTiming();
    }
    state.counters["rss_kib"] = rss;
}
BENCHMARK(BM_StartToFirstPrompt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
