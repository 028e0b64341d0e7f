/*
 * Implements the helpers for end-to-end server tests. server_folder picks a free loopback port,
 * fills a folder from make_temp_folder with a linked or copied server binary, and writes a
 * configuration whose users carry password digests instead of passwords. Its start returns the
 * process only after the server prints its listening line for that port. wire_connection opens a
 * loopback socket whose receives give up after ten seconds, sends whole byte strings, and reads
 * each answer as a four-byte length field decoded by orin::decode_u32 followed by that many bytes.
 * The frame builders copy orin::wire frames into std::string, so tests can concatenate, split and
 * compare them.
 */
#include "tests/e2e/server_session.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/le_codec.h"
#include "server/password_digest.h"
#include "wire/frames.h"

namespace vyr_test {

namespace {

std::string text_of(const orin::byte_buffer& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A port on 127.0.0.1 that nothing listens on right now.
std::uint16_t find_free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    // Binding with a zero sin_port, left zero by address{}, lets the kernel choose an unused port,
    // which getsockname then reports. Closing frees the port for the server to bind later, and any
    // failure leaves port 0 and fails the test.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) ::close(fd);
    EXPECT_NE(port, 0);
    return port;
}

}  // namespace

const std::vector<test_user>& test_users() {
    static const std::vector<test_user> users = {{"ann", "ann's secret"}, {"bob", "p@ss w0rd"}};
    return users;
}

server_folder::server_folder(const std::string& binary) : path_(make_temp_folder()), port_(find_free_port()) {
    std::error_code failed;
    // A hard link avoids copying the binary; when it fails, for instance across file systems, the
    // copy is tried, and the error_code overload clears failed on success, so the check sees only
    // the last attempt.
    std::filesystem::create_hard_link(binary, server_path(), failed);
    if (failed) std::filesystem::copy_file(binary, server_path(), failed);
    EXPECT_FALSE(failed) << failed.message();
}

// This removes the folder with everything in it, including the log and the configuration.
server_folder::~server_folder() { std::filesystem::remove_all(path_); }

void server_folder::write_config(const std::string& server_extra) {
    std::ostringstream text;
    // The server_extra lines land inside [server], before [users], so they configure the server
    // itself.
    text << "[server]\nport = " << port_ << "\n" << server_extra << "\n[users]\nusers_list = [\n";
    for (const test_user& user : test_users()) {
        text << "  { name = \"" << user.name << "\", password = \"" << orin::server::password_digest(user.password)
             << "\" },\n";
    }
    text << "]\n";
    write_file("vyr_qel.toml", text.str());
}

void server_folder::write_file(const std::string& name, const std::string& text) {
    // A fresh ofstream truncates the file and writes the text unchanged in binary mode.
    std::ofstream(path_ + "/" + name, std::ios::binary) << text;
}

std::string server_folder::read_file(const std::string& name) const {
    // A file that cannot be opened yields an empty string.
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<running_process> server_folder::start(const std::vector<std::string>& args,
                                                      const std::vector<std::string>& env) {
    auto server = std::make_unique<running_process>(server_path(), path_, args, env);
    // If the line never comes, the test is marked failed but the process is still returned, so the
    // caller can stop it.
    EXPECT_TRUE(server->read_until("listening on port " + std::to_string(port_) + "\n")) << server->output();
    return server;
}

wire_connection::wire_connection(std::uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // The ten-second receive limit makes read_bytes and closed_by_server return even when the
    // server stays silent. Any failed step leaves fd_ at -1, so connected() is false and later
    // sends fail.
    const timeval limit{10, 0};
    if (fd_ < 0 || ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
}

wire_connection::~wire_connection() {
    if (fd_ >= 0) ::close(fd_);
}

bool wire_connection::send_bytes(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE,
        // which would end the test process. send may take fewer bytes than asked, hence the loop.
        const ssize_t wrote = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string wire_connection::read_bytes(std::size_t n) {
    std::string bytes;
    char chunk[65536];
    while (bytes.size() < n) {
        const ssize_t got = ::recv(fd_, chunk, std::min(sizeof chunk, n - bytes.size()), 0);
        if (got < 0 && errno == EINTR) continue;
        // Zero means end of stream, and a negative result other than EINTR includes the receive
        // timeout; either way the bytes gathered so far are returned.
        if (got <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::string wire_connection::read_answer() {
    std::string answer = read_bytes(4);
    if (answer.size() < 4) return answer;
    const std::uint32_t length = orin::decode_u32(reinterpret_cast<const std::uint8_t*>(answer.data()));
    // The length counts only the bytes after the four-byte field, so a field of n gives an answer
    // of 4 + n bytes, or fewer if the stream ends early.
    return answer + read_bytes(length);
}

bool wire_connection::closed_by_server() {
    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::recv(fd_, &byte, 1, 0);
    } while (got < 0 && errno == EINTR);
    // A byte arriving, or the ten-second timeout, yields false; only an orderly close (0) or
    // ECONNRESET count as closed.
    return got == 0 || (got < 0 && errno == ECONNRESET);
}

std::string wire_connection::login(const std::string& user, const std::string& password) {
    // A failed send gives an empty string, which matches no expected answer.
    if (!send_bytes(login_frame(user, password))) return std::string();
    return read_answer();
}

std::string wire_connection::command(const std::string& text) {
    if (!send_bytes(request_frame(text))) return std::string();
    return read_answer();
}

std::string request_frame(const std::string& text) {
    orin::byte_buffer frame;
    orin::wire::put_request_frame(frame, text);
    // text_of copies the buffer through its iterator range, so embedded zero bytes survive.
    return text_of(frame);
}

std::string login_frame(const std::string& user, const std::string& password) {
    orin::byte_buffer frame;
    orin::wire::put_login_frame(frame, user, password);
    return text_of(frame);
}

std::string logout_frame() {
    orin::byte_buffer frame;
    orin::wire::put_logout_frame(frame);
    return text_of(frame);
}

}  // namespace vyr_test
