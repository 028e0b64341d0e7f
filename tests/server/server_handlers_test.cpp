// The server's log when the process ends abnormally: the handlers' lines are
// in the file although the process ends at once, without flushing anything.
#include "server/server_handlers.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/process_path.h"
#include "server/server_log.h"
#include "tests/support/descriptor_io.h"

namespace {

std::string log_path() { return orin::platform::executable_folder() + "/" + orin::server::log_file_name; }

TEST(ServerHandlersDeathTest, TerminateLeavesItsLineAndTheAbortsLineInTheLog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::remove(log_path().c_str());
    EXPECT_EXIT(
        {
            orin::server::start_server_log();
            orin::server::install_server_handlers(false);
            std::terminate();
        },
        ::testing::ExitedWithCode(128 + SIGABRT), "");
    const std::string log = vyr_test::read_whole_file(log_path());
    EXPECT_NE(log.find("at_terminate!"), std::string::npos) << log;
    EXPECT_NE(log.find("catch signal: 6, abnormal."), std::string::npos) << log;
    std::remove(log_path().c_str());
}

}  // namespace
