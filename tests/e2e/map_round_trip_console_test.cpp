// vyr_local through a pipe: maps of every value type are built and changed
// by commands, read, backed up, cleared, restored and read again; the two
// readings must be the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/e2e/map_round_trip_script.h"
#include "tests/support/child_process.h"

namespace {

const std::string prompt = "vyr_qel_local:>";
const std::string marker = "version: ";  // the console word "version" separates the parts

std::string masked(const std::string& output) {
    static const std::regex timing("time: -?[0-9]+ us");
    return std::regex_replace(output, timing, "time: # us");
}

std::string lines(const std::vector<std::string>& commands) {
    std::string text;
    for (const std::string& command : commands) text += command + "\n";
    return text;
}

TEST(MapRoundTripConsole, ReadsTheSameAfterBackupClearAndRestore) {
    const std::string folder = vyr_test::make_temp_folder();
    const std::string reads = lines(vyr_test::round_trip_reads());
    const std::string input = lines(vyr_test::round_trip_build()) + "version\n" + reads + "version\n" +
                              "backup maps.db\nclear\nkvs\nrestore maps.db\nversion\n" + reads + "exit\n";
    const vyr_test::process_result ended = vyr_test::run_process(VYR_LOCAL_PATH, {}, folder, input);
    const bool file_written = std::filesystem::exists(folder + "/maps.db");
    std::filesystem::remove_all(folder);
    ASSERT_EQ(ended.exit_code, 0);
    EXPECT_TRUE(file_written);

    const std::string output = masked(ended.output);
    const std::size_t first = output.find(prompt + marker);
    ASSERT_NE(first, std::string::npos);
    const std::size_t second = output.find(prompt + marker, first + 1);
    ASSERT_NE(second, std::string::npos);
    const std::size_t third = output.find(prompt + marker, second + 1);
    ASSERT_NE(third, std::string::npos);
    const std::string built = output.substr(0, first);
    const std::string before = output.substr(output.find('\n', first) + 1, second - output.find('\n', first) - 1);
    const std::string restore = output.substr(second, third - second);
    const std::string after = output.substr(output.find('\n', third) + 1);

    EXPECT_EQ(built.find("execute failed"), std::string::npos) << built;
    EXPECT_EQ(before.find("execute failed"), std::string::npos) << before;
    EXPECT_EQ(restore.find("execute failed"), std::string::npos) << restore;
    const std::string after_reads = after.substr(0, after.rfind(prompt));  // drop "exit!"
    EXPECT_EQ(before, after_reads);

    // A few cells the reading must show: re-keyed values kept, strings with
    // blanks and escapes, narrowed integers, NaN values.
    for (const char* cell : {"| two words", "| \"quoted\"", "| 4464", "| 44 ", "| nan", "| 0001-01-01 00:00:00",
                             "| 23:59:59.999999999"}) {
        EXPECT_NE(before.find(cell), std::string::npos) << cell;
    }
}

}  // namespace
