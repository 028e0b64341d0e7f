// The fault handler's log lines: appended whole to the file opened
// beforehand, time-stamped in local time, cut at the line buffer's size.
#include "platform/fault_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/descriptor_io.h"

namespace {

// The time stamp of a line, "[YYYY-MM-DD hh:mm:ss.mmm|", as seconds since
// the epoch read as local time; -1 when it is not such a stamp.
std::time_t stamp_of(const std::string& line) {
    std::tm fields{};
    const char* rest = ::strptime(line.c_str(), "[%Y-%m-%d %H:%M:%S", &fields);
    if (rest == nullptr || rest[0] != '.' || line.compare(rest - line.c_str() + 4, 1, "|") != 0) return -1;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

TEST(FaultLog, LinesAreAppendedWholeWithTheLocalTime) {
    const std::string path = ::testing::TempDir() + "fault_log_test.log";
    {
        std::ofstream existing(path, std::ios::binary | std::ios::trunc);
        existing << "an earlier line\n";
    }
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(orin::platform::open_fault_log(path.c_str()));
    orin::platform::append_fault_line("warn", "catch signal: ", 11, ", abnormal.\n");
    orin::platform::append_fault_line("fatl", "count ", -2147483647 - 1, "\n");
    orin::platform::append_fault_line("warn", std::string(300, 'x').c_str(), 7, "\n");
    const std::time_t after = std::time(nullptr);

    std::istringstream lines(vyr_test::read_whole_file(path));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "an earlier line");
    const std::string expected_tails[] = {"|warn] catch signal: 11, abnormal.", "|fatl] count -2147483648", ""};
    for (const std::string& tail : expected_tails) {
        ASSERT_TRUE(std::getline(lines, line));
        SCOPED_TRACE(line);
        const std::time_t stamp = stamp_of(line);
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        if (!tail.empty()) {
            EXPECT_EQ(line.substr(24), tail);
        }
    }
    // The overlong line is cut at 256 bytes, its line end included.
    EXPECT_EQ(line.size(), 256u);
    EXPECT_FALSE(std::getline(lines, line));
    ::unlink(path.c_str());
}

TEST(FaultLog, AFileThatCannotBeOpenedIsRefused) {
    EXPECT_FALSE(orin::platform::open_fault_log("/nonexistent-folder/fault.log"));
}

}  // namespace
