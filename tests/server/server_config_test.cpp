/*
 * Feeds TOML texts to read_config_text and checks the port, the frame cap and the users it keeps,
 * plus every message it prints. read captures standard output around each parse and copies the
 * users map into plain pairs, so each test compares ordinary values. Unusable values fall back to
 * port 55554 and the wire's default frame cap, with printed lines saying what was used instead. A
 * text that does not parse at all also leaves no users.
 */
#include "server/server_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orin::server::server_config;

// Everything one parse leaves behind: the config's two numbers, its users as name and digest pairs
// in map order, and the text printed while reading.
struct read_result {
    std::uint16_t port;
    std::uint32_t max_frame_bytes;
    std::vector<std::pair<std::string, std::string>> users;  // in name order
    std::string printed;
};

// Capture begins before read_config_text and is collected after it, so printed holds only what the
// parse wrote.
read_result read(const std::string& text) {
    server_config config;
    ::testing::internal::CaptureStdout();
    orin::server::read_config_text(text, config);
    read_result result{config.port, config.max_frame_bytes, {}, ::testing::internal::GetCapturedStdout()};
    // Walks users_map from first() by next(), copying each key and value into std::string before
    // config goes out of scope.
    for (auto* user = config.users_map.first(); user != nullptr; user = user->next()) {
        result.users.emplace_back(std::string(user->key.view()), std::string(user->value.view()));
    }
    return result;
}

const std::string digest_a = "943F096B5494396C2BEB24902FDE2D9D";
const std::string digest_b = "6AAA665F43373B5BBE4291F3BCC6D52A";

TEST(ServerConfig, ReadsThePortTheFrameCapAndTheUsers) {
    // ann appears twice with different digests; only the first stays, and a clean read prints
    // nothing.
    const read_result got = read("[server]\nport = 4000\nmax_frame_bytes = 65536\n"
                                 "[users]\nusers_list = [\n"
                                 "  { name = \"ann\", password = \"" + digest_a + "\" },\n"
                                 "  { name = \"bob\", password = \"" + digest_b + "\" },\n"
                                 "  { name = \"ann\", password = \"" + digest_b + "\" },\n"
                                 "]\n");
    EXPECT_EQ(got.port, 4000);
    EXPECT_EQ(got.max_frame_bytes, 65536u);
    const std::vector<std::pair<std::string, std::string>> users = {{"ann", digest_a}, {"bob", digest_b}};
    EXPECT_EQ(got.users, users) << "the first entry of a name wins";
    EXPECT_EQ(got.printed, "");
}

TEST(ServerConfig, UnusableValuesFallBackToTheirDefaultsWithAMessage) {
    struct fallback_case {
        const char* name;
        std::string text;
        std::uint16_t port;
        std::uint32_t max_frame_bytes;
        std::size_t users;
        std::string printed;
    };
    const std::string user_a = "[users]\nusers_list = [ { name = \"ann\", password = \"" + digest_a + "\" } ]\n";
    // The expected cap whenever max_frame_bytes is unusable; the messages show it as 16777216.
    const std::uint32_t cap = orin::wire::default_max_command_bytes;
    // Port 70000 keeps its low 16 bits, 70000 - 65536 = 4464, with a message, while a frame cap
    // must lie from 1 to 4294967294. A text that fails to parse prints a position line first only
    // in some cases, the repeated key having none, and then falls back to the default port and no
    // users.
    const fallback_case cases[] = {
        {"empty file", "", 55554, cap, 0,
         "error at position: 0\nvyr_qel.toml is not usable TOML; listening on port 55554 with no users\n"},
        {"no keys of ours", "[other]\nkey = 1\n", 55554, cap, 0,
         "vyr_qel.toml: no integer server.port; listening on port 55554\n"
         "vyr_qel.toml: no users.users_list; every login will be refused\n"},
        {"not TOML", "[server\nport = 4000\n", 55554, cap, 0,
         "error at position: 7\nvyr_qel.toml is not usable TOML; listening on port 55554 with no users\n"},
        {"repeated key", "a = 1\na = 2\n", 55554, cap, 0,
         "vyr_qel.toml is not usable TOML; listening on port 55554 with no users\n"},
        {"port as text", "[server]\nport = \"4000\"\n" + user_a, 55554, cap, 1,
         "vyr_qel.toml: no integer server.port; listening on port 55554\n"},
        {"port beyond 16 bits", "[server]\nport = 70000\n" + user_a, 4464, cap, 1,
         "vyr_qel.toml: server.port 70000 is out of range; its low 16 bits give port 4464\n"},
        {"server not a table", "server = 5\n" + user_a, 55554, cap, 1,
         "vyr_qel.toml: no integer server.port; listening on port 55554\n"},
        {"frame cap of 0", "[server]\nport = 4000\nmax_frame_bytes = 0\n" + user_a, 4000, cap, 1,
         "vyr_qel.toml: server.max_frame_bytes must be an integer from 1 to 4294967294; using 16777216\n"},
        {"frame cap as text", "[server]\nport = 4000\nmax_frame_bytes = \"big\"\n" + user_a, 4000, cap, 1,
         "vyr_qel.toml: server.max_frame_bytes must be an integer from 1 to 4294967294; using 16777216\n"},
        {"users_list not a list", "[server]\nport = 4000\n[users]\nusers_list = 3\n", 4000, cap, 0,
         "vyr_qel.toml: no users.users_list; every login will be refused\n"},
        {"entries without name or password",
         "[server]\nport = 4000\n[users]\nusers_list = [ { name = \"ann\" }, { password = \"x\" }, 7, "
         "{ name = 1, password = \"" + digest_a + "\" }, { name = \"bob\", password = \"" + digest_b + "\" } ]\n",
         4000, cap, 1,
         "vyr_qel.toml: users_list entry 0 has no string name and password; skipped\n"
         "vyr_qel.toml: users_list entry 1 has no string name and password; skipped\n"
         "vyr_qel.toml: users_list entry 2 has no string name and password; skipped\n"
         "vyr_qel.toml: users_list entry 3 has no string name and password; skipped\n"},
        {"password that is no digest",
         "[server]\nport = 4000\n[users]\nusers_list = [ { name = \"ann\", password = \"secret\" } ]\n", 4000, cap, 1,
         "vyr_qel.toml: the password of user \"ann\" is not a 32-digit upper-case digest; that user cannot log in\n"},
    };
    // In the entries case, entries 0 to 3 are each skipped by index and only bob is kept; a
    // password that is no digest still leaves its user in the map, so that count is 1.
    for (const fallback_case& c : cases) {
        SCOPED_TRACE(c.name);
        const read_result got = read(c.text);
        EXPECT_EQ(got.port, c.port);
        EXPECT_EQ(got.max_frame_bytes, c.max_frame_bytes);
        EXPECT_EQ(got.users.size(), c.users);
        EXPECT_EQ(got.printed, c.printed);
    }
}

}  // namespace
