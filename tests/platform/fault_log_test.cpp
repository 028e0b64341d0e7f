// The fault handler's log lines: appended whole to the file opened
// beforehand, time-stamped in local time, cut at the line buffer's size.
#include "platform/fault_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/descriptor_io.h"

namespace {

// Milliseconds since the epoch on the clock the handler stamps its lines
// with. (std::time reads a coarser clock that can still show the second
// before the one clock_gettime is in.)
std::int64_t realtime_ms() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The time stamp of a line, "[YYYY-MM-DD hh:mm:ss.mmm|", as milliseconds
// since the epoch read as local time; -1 when it is not such a stamp.
std::int64_t stamp_of(const std::string& line) {
    std::tm fields{};
    const char* rest = ::strptime(line.c_str(), "[%Y-%m-%d %H:%M:%S", &fields);
    if (rest == nullptr || rest[0] != '.' || line.compare(rest - line.c_str() + 4, 1, "|") != 0) return -1;
    const std::string millis(rest + 1, 3);
    if (millis.find_first_not_of("0123456789") != std::string::npos) return -1;
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields)) * 1000 + std::stoi(millis);
}

TEST(FaultLog, LinesAreAppendedWholeWithTheLocalTime) {
    const std::string folder = vyr_test::make_temp_folder();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/fault.log";
    {
        std::ofstream existing(path, std::ios::binary | std::ios::trunc);
        existing << "an earlier line\n";
    }
    const std::int64_t before = realtime_ms();
    ASSERT_TRUE(orin::platform::open_fault_log(path.c_str()));
    orin::platform::append_fault_line("warn", "catch signal: ", 11, ", abnormal.\n");
    orin::platform::append_fault_line("fatl", "count ", -2147483647 - 1, "\n");
    orin::platform::append_fault_line("warn", std::string(300, 'x').c_str(), 7, "\n");
    const std::int64_t after = realtime_ms();

    std::istringstream lines(vyr_test::read_whole_file(path));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "an earlier line");
    const std::string expected_tails[] = {"|warn] catch signal: 11, abnormal.", "|fatl] count -2147483648", ""};
    for (const std::string& tail : expected_tails) {
        ASSERT_TRUE(std::getline(lines, line));
        SCOPED_TRACE(line);
        const std::int64_t stamp = stamp_of(line);
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        if (!tail.empty()) {
            EXPECT_EQ(line.substr(24), tail);
        }
    }
    // The overlong line is cut at 256 bytes, its line end included.
    EXPECT_EQ(line.size(), 256u);
    EXPECT_FALSE(std::getline(lines, line));
    std::filesystem::remove_all(folder);
}

TEST(FaultLog, AFileThatCannotBeOpenedIsRefused) {
    EXPECT_FALSE(orin::platform::open_fault_log("/nonexistent-folder/fault.log"));
}

}  // namespace
