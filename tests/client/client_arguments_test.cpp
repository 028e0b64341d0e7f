#include "client/client_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orin::client::client_arguments;
using orin::client::parse_client_arguments;

TEST(ClientArguments, AddressAndPortDefaultsAndTheFourArgumentRule) {
    struct argument_case {
        const char* label;
        std::vector<std::string> args;  // argv[1..]
        bool usable;
        std::string ip;
        std::uint16_t port;
    };
    // With more than four arguments the address is still taken, but the port falls back to 55554.
    const argument_case cases[] = {
        {"none", {}, false, "", 0},
        {"user alone", {"ann"}, false, "", 0},
        {"user and password", {"ann", "pw"}, true, "127.0.0.1", 55554},
        {"with an address", {"ann", "pw", "10.0.0.5"}, true, "10.0.0.5", 55554},
        {"with a port", {"ann", "pw", "10.0.0.5", "4000"}, true, "10.0.0.5", 4000},
        {"port beyond 16 bits", {"ann", "pw", "10.0.0.5", "65537"}, true, "10.0.0.5", 1},
        {"more than four", {"ann", "pw", "10.0.0.5", "4000", "extra"}, true, "10.0.0.5", 55554},
    };
    for (const argument_case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> storage = c.args;
        // Puts a program name in argv[0], as a real argv has, so the listed arguments start at
        // argv[1]; storage keeps the strings alive while argv points into them.
        storage.insert(storage.begin(), "vyr_client");
        std::vector<char*> argv;
        for (std::string& arg : storage) argv.push_back(arg.data());
        client_arguments parsed;
        ASSERT_EQ(parse_client_arguments(static_cast<int>(argv.size()), argv.data(), parsed), c.usable);
        if (!c.usable) continue;
        EXPECT_STREQ(parsed.user, "ann");
        EXPECT_STREQ(parsed.password, "pw");
        EXPECT_EQ(parsed.ip, c.ip);
        EXPECT_EQ(parsed.port, c.port);
    }
}

}  // namespace
