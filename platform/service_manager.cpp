/*
 * Drives systemd for the installer by writing unit files into one folder and running systemctl as
 * a child process with an explicit argument vector. Each public operation first checks the service
 * name with is_valid_service_name. It then either touches the unit file or spawns systemctl
 * through run_systemctl. A unit file is created exclusively, or replaced through a temporary file
 * and a rename. query_status hands the captured systemctl output to parse_show_output. Every
 * change to a unit file is followed by daemon-reload so systemd rereads it. The only state is the
 * unit folder and the systemctl path, both fixed at construction.
 */
#include "platform/service_manager.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/service_manager_unit.h"

extern char** environ;

namespace orin::platform {

namespace {

constexpr const char* default_unit_folder = "/etc/systemd/system";
constexpr const char* default_systemctl = "/bin/systemctl";
// `systemctl show` answers a few lines; more than this is not kept.
constexpr std::size_t max_systemctl_output = 64 * 1024;
// A unit file larger than this is not one this manager wrote.
constexpr std::uintmax_t max_unit_file_bytes = 1024 * 1024;

std::string environment_or(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::string unit_name(std::string_view name) { return std::string(name) + ".service"; }

// Loops because write may take only part of the buffer. It retries on EINTR and gives up on any
// other error or on a zero-byte write.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Reads the regular file at `path` whole; false for anything else, or when
// it is larger than max_unit_file_bytes.
bool read_unit_file(const std::string& path, std::string& text) {
    // lstat is used rather than stat, so a symbolic link is not a regular file here and a link in
    // the unit folder is never followed and read.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > max_unit_file_bytes) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Reads until end of file even after the cap is reached, discarding the rest, so systemctl never
// blocks on a full pipe and can exit.
void read_child_output(int fd, std::string& output) {
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        // Bytes left under the cap. With 65,530 bytes kept and a 4,096-byte chunk, room is 6 and
        // only 6 bytes are appended; once the output is full, room is 0.
        const std::size_t room = max_systemctl_output - std::min(output.size(), max_systemctl_output);
        output.append(chunk, std::min(room, static_cast<std::size_t>(got)));
    }
}

bool wait_for_success(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool is_settled_state(std::uint32_t state) {
    return state == service_stopped || state == service_running || state == service_paused;
}

bool is_valid_service_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '@' ||
                             c == '-';
        if (!allowed) return false;
    }
    return true;
}

bool is_valid_unit_value(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return value.empty() || value.back() != '\\';
}

systemd_service_manager::systemd_service_manager(std::string unit_folder,
                                                 std::string systemctl_path)
    : unit_folder_(std::move(unit_folder)), systemctl_path_(std::move(systemctl_path)) {}

systemd_service_manager systemd_service_manager::from_environment() {
    return systemd_service_manager(environment_or("VYR_UNIT_DIR", default_unit_folder),
                                   environment_or("VYR_SYSTEMCTL", default_systemctl));
}

std::string systemd_service_manager::unit_path(std::string_view name) const {
    return unit_folder_ + "/" + unit_name(name);
}

// argv borrows the c_str pointers of systemctl_path_ and `arguments`, which outlive the
// posix_spawn call. The const_cast only matches posix_spawn's signature.
bool systemd_service_manager::run_systemctl(const std::vector<std::string>& arguments,
                                            std::string* output) const {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(systemctl_path_.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipe_fds[2] = {-1, -1};
    // The pipe is close-on-exec, so neither end leaks into the child. The exception is the write
    // end that dup2 places on standard output, which does not inherit the flag.
    if (output != nullptr && ::pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr) posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    pid_t child = -1;
    const int spawned =
        ::posix_spawn(&child, systemctl_path_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output != nullptr) {
        ::close(pipe_fds[1]);
        if (spawned == 0) read_child_output(pipe_fds[0], *output);
        ::close(pipe_fds[0]);
    }
    return spawned == 0 && wait_for_success(child);
}

bool systemd_service_manager::open_manager() {
    struct stat info {};
    return ::stat(unit_folder_.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(unit_folder_.c_str(), W_OK) == 0;
}

bool systemd_service_manager::create_service(const service_definition& definition) {
    bool valid = is_valid_service_name(definition.name) &&
                 (definition.dependency.empty() || is_valid_service_name(definition.dependency)) &&
                 is_valid_unit_value(definition.display_name) &&
                 is_valid_unit_value(definition.program) && definition.program.starts_with('/');
    for (const std::string& argument : definition.arguments) {
        valid = valid && is_valid_unit_value(argument);
    }
    if (!valid) return false;

    const std::string path = unit_path(definition.name);
    // O_EXCL makes an existing unit file, and so an existing service, a failure without touching
    // it. O_NOFOLLOW refuses a symbolic link at the path.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = write_all(fd, unit_file_text(definition));
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        return false;
    }
    const bool reloaded = run_systemctl({"daemon-reload"}, nullptr);
    // `--` keeps a name beginning with "-", which is_valid_service_name allows, from being read as
    // an option.
    if (reloaded && run_systemctl({"enable", "--", unit_name(definition.name)}, nullptr)) {
        return true;
    }
    // Roll back so that no half-registered service stays behind.
    ::unlink(path.c_str());
    // Reloading again lets systemd drop the unit whose file was just removed. It is skipped when
    // the first reload already failed.
    if (reloaded) run_systemctl({"daemon-reload"}, nullptr);
    return false;
}

bool systemd_service_manager::open_service(std::string_view name) {
    struct stat info {};
    return is_valid_service_name(name) && ::lstat(unit_path(name).c_str(), &info) == 0;
}

bool systemd_service_manager::set_description(std::string_view name,
                                              std::string_view description) {
    if (!is_valid_service_name(name) || !is_valid_unit_value(description)) return false;
    const std::string path = unit_path(name);
    std::string text;
    std::string updated;
    if (!read_unit_file(path, text) || !with_description(text, description, updated)) return false;

    // The temporary file sits next to the unit file, so rename replaces it atomically within one
    // file system and systemd never reads a half-written unit.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file with mode 0600; fchmod gives it the same 0644 mode a newly created
    // unit file has.
    const bool written = ::fchmod(fd, 0644) == 0 && write_all(fd, updated);
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return run_systemctl({"daemon-reload"}, nullptr);
}

bool systemd_service_manager::query_status(std::string_view name, service_status& status) {
    if (!is_valid_service_name(name)) return false;
    std::string output;
    return run_systemctl({"show", "-p", "ActiveState", "-p", "StatusText", "--", unit_name(name)},
                         &output) &&
           parse_show_output(output, pending_wait_hint_ms, status);
}

bool systemd_service_manager::control_stop(std::string_view name, service_status& status) {
    if (!is_valid_service_name(name) ||
        !run_systemctl({"stop", "--no-block", "--", unit_name(name)}, nullptr)) {
        return false;
    }
    if (!query_status(name, status)) {
        // The stop request was accepted, so an unreadable state is reported as stop pending with
        // systemd's default time-out as the hint, not as a failure.
        status = service_status{service_stop_pending, 0, pending_wait_hint_ms};
    }
    return true;
}

bool systemd_service_manager::delete_service(std::string_view name) {
    // The steps short-circuit: when disable fails the unit file stays, and when unlink fails no
    // reload is run.
    return is_valid_service_name(name) &&
           run_systemctl({"disable", "--", unit_name(name)}, nullptr) &&
           ::unlink(unit_path(name).c_str()) == 0 && run_systemctl({"daemon-reload"}, nullptr);
}

}  // namespace orin::platform
