// Helpers of the server's end-to-end tests: a temporary folder holding a
// link to a vyr_server binary (the server's log file and, in service mode,
// its configuration are next to its executable), its "vyr_qel.toml" on a
// port the test found free, and raw wire connections on 127.0.0.1 whose
// every receive gives up after ten seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace vyr_test {

// A user of the test configurations and the digest of its password.
struct test_user {
    std::string name;
    std::string password;
};

// The users every test configuration holds: "ann" and "bob".
const std::vector<test_user>& test_users();

class server_folder {
public:
    // A new temporary folder with the server binary `binary` linked in.
    explicit server_folder(const std::string& binary);
    ~server_folder();
    server_folder(const server_folder&) = delete;
    server_folder& operator=(const server_folder&) = delete;

    const std::string& path() const { return path_; }
    std::uint16_t port() const { return port_; }
    std::string server_path() const { return path_ + "/vyr_server"; }

    // Writes vyr_qel.toml: the free port, `server_extra` lines in [server],
    // and the test users.
    void write_config(const std::string& server_extra = "");
    void write_file(const std::string& name, const std::string& text);
    std::string read_file(const std::string& name) const;

    // Starts the server (with `args`) and waits for its "listening on port"
    // line; fails the test when it does not come.
    std::unique_ptr<running_process> start(const std::vector<std::string>& args = {},
                                           const std::vector<std::string>& env = {});

private:
    std::string path_;
    std::uint16_t port_;
};

// One raw TCP connection to 127.0.0.1.
class wire_connection {
public:
    explicit wire_connection(std::uint16_t port);
    ~wire_connection();
    wire_connection(const wire_connection&) = delete;
    wire_connection& operator=(const wire_connection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // Sends all bytes; false when the connection refused them.
    bool send_bytes(const std::string& bytes);
    // Reads exactly n bytes; fewer when the peer ended, reset or ten seconds passed.
    std::string read_bytes(std::size_t n);
    // One whole answer frame (length field included), or what came of it.
    std::string read_answer();
    // True iff the server ends the connection (end of stream or reset)
    // with no further byte.
    bool closed_by_server();

    // Sends the login frame and reads its answer.
    std::string login(const std::string& user, const std::string& password);
    // Sends a command frame and reads its answer.
    std::string command(const std::string& text);

private:
    int fd_ = -1;
};

// Frames as bytes.
std::string request_frame(const std::string& text);
std::string login_frame(const std::string& user, const std::string& password);
std::string logout_frame();

// The answers without columns.
inline const std::string accepted_answer("\x01\0\0\0\0", 5);
inline const std::string refused_answer("\x01\0\0\0\x01", 5);

}  // namespace vyr_test
