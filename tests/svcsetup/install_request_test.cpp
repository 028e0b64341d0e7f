// From install option values to a checked service definition: the program
// found among the leading parts of the executable path, its arguments, and
// the refusals of values that could change the unit file.
#include "svcsetup/install_request.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/svcsetup/log_recorder.h"

namespace orin::svcsetup {
namespace {

namespace fs = std::filesystem;

class InstallRequestTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder with four stub scripts, among them a name holding a
    // blank and one in a subfolder, so the program split meets real files. The log is cleared so
    // each test sees only its own messages.
    InstallRequestTest() : folder_(vyr_test::make_temp_folder()) {
        vyr_test::clear_log();
        for (const char* file : {"srv", "my tools/srv", "a", "a b"}) {
            fs::create_directories(fs::path(folder_ / file).parent_path());
            std::ofstream(folder_ / file) << "#!/bin/sh\n";
        }
    }
    ~InstallRequestTest() override { fs::remove_all(folder_); }

    // Keeps the path in path_ and answers values with the name svc, the display name Display, and
    // an empty dependency and description.
    install_values values_with_path(const std::string& path) {
        path_ = path;
        return {"svc", path_, "Display", "", ""};
    }

    fs::path folder_;
    std::string path_;
    install_request request_;
};

// The split tries leading parts of the path against existing files and keeps the longest that
// names one. With files a and "a b", the path "a b c" picks "a b" and leaves c as the only
// argument, while "a c" can only match a. Repeated and trailing blanks yield no empty arguments.
TEST_F(InstallRequestTest, ProgramIsTheLongestLeadingPartThatNamesAFile) {
    struct split_case {
        std::string path;  // relative to the test folder
        std::string program;
        std::vector<std::string> arguments;
    };
    const split_case cases[] = {
        {"srv", "srv", {}},
        {"srv --as_service", "srv", {"--as_service"}},
        {"my tools/srv --as_service  -x ", "my tools/srv", {"--as_service", "-x"}},
        {"a b c", "a b", {"c"}},
        {"a c", "a", {"c"}},
    };
    for (const split_case& c : cases) {
        SCOPED_TRACE(c.path);
        // The installer folder "/unused" is not needed, because every path in these cases is
        // absolute.
        ASSERT_TRUE(prepare_install(values_with_path((folder_ / c.path).string()), "/unused",
                                    &vyr_test::record_log, request_));
        EXPECT_EQ(request_.definition.program, (folder_ / c.program).string());
        EXPECT_EQ(request_.definition.arguments, c.arguments);
    }
    // A successful prepare_install writes nothing to the log.
    EXPECT_TRUE(vyr_test::logged().empty());
}

TEST_F(InstallRequestTest, RelativePathsStartAtTheInstallerFolderAndEndAbsolute) {
    // A relative path is joined onto the installer folder before the split, and the program comes
    // out absolute.
    ASSERT_TRUE(prepare_install(values_with_path("my tools/srv -x"), folder_.string(),
                                &vyr_test::record_log, request_));
    EXPECT_EQ(request_.definition.program, (folder_ / "my tools/srv").string());
    EXPECT_EQ(request_.definition.arguments, std::vector<std::string>{"-x"});

    // An installer folder that is itself relative to the current directory still yields an
    // absolute program.
    const fs::path relative_folder = fs::relative(folder_ / "my tools", fs::current_path());
    ASSERT_TRUE(prepare_install(values_with_path("srv"), relative_folder.string(),
                                &vyr_test::record_log, request_));
    EXPECT_EQ(request_.definition.program, (folder_ / "my tools/srv").string());
}

TEST_F(InstallRequestTest, APathNamingNoFileIsRefused) {
    // No leading part of this path names a file, so it is refused with the whole path quoted in
    // the message.
    const std::string missing = (folder_ / "nothing here --x").string();
    EXPECT_FALSE(prepare_install(values_with_path(missing), "/unused", &vyr_test::record_log, request_));
    EXPECT_EQ(vyr_test::logged(),
              std::vector<std::string>{"The executable path '" + missing + "' names no existing file!\n"});

    vyr_test::clear_log();
    // "my tools" names a directory rather than a file, so it is refused as well; only the number
    // of messages is checked.
    EXPECT_FALSE(prepare_install(values_with_path("my tools"), folder_.string(), &vyr_test::record_log,
                                 request_));
    ASSERT_EQ(vyr_test::logged().size(), 1u);
}

// Each case breaks one value. The name allows only letters, digits and _.@- and may not be "." or
// "..". The display name, description and path refuse control characters, line breaks and a
// trailing backslash. The dependency, the fourth value, takes only the name characters, so a line
// break or blank there gets the dependency message.
TEST_F(InstallRequestTest, ValuesThatCouldChangeTheUnitFileAreRefused) {
    const std::string path = (folder_ / "srv").string();
    const std::string two_line_path = path + "\n--x";
    const std::string name_refused =
        "The service name may hold only letters, digits and _.@- and may not be \".\" or \"..\"!\n";
    struct refusal_case {
        install_values values;
        std::string message;
    };
    const refusal_case cases[] = {
        {{"", path, "D", "", ""}, name_refused},
        {{".", path, "D", "", ""}, name_refused},
        {{"..", path, "D", "", ""}, name_refused},
        {{"../evil", path, "D", "", ""}, name_refused},
        {{"a b", path, "D", "", ""}, name_refused},
        {{"svc;x", path, "D", "", ""}, name_refused},
        {{"svc", path, "two\nlines", "", ""},
         "The display name holds a control character or a line break, or ends with a backslash!\n"},
        {{"svc", path, "ends in \\", "", ""},
         "The display name holds a control character or a line break, or ends with a backslash!\n"},
        {{"svc", path, "D", "", "a\rb"},
         "The description holds a control character or a line break, or ends with a backslash!\n"},
        {{"svc", path, "D", "a\nb", ""}, "The dependency may hold only letters, digits and _.@-!\n"},
        {{"svc", two_line_path, "D", "", ""},
         "The executable path holds a control character or a line break, or ends with a backslash!\n"},
        {{"svc", path, "D", "net work", ""}, "The dependency may hold only letters, digits and _.@-!\n"},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.message);
        vyr_test::clear_log();
        EXPECT_FALSE(prepare_install(c.values, "/unused", &vyr_test::record_log, request_));
        EXPECT_EQ(vyr_test::logged(), std::vector<std::string>{c.message});
    }
}

// The description is cut from 2000 to 1023 bytes. Name, display name and dependency pass through
// unchanged, including the %, ., @, - and _ characters.
TEST_F(InstallRequestTest, ValuesAreCarriedOverAndTheDescriptionCutTo1023Bytes) {
    const std::string path = (folder_ / "srv").string();
    const std::string description(2000, 'x');
    ASSERT_TRUE(prepare_install({"vyr.nosql@1-a_b", path, "vyr 100% server", "network-online.target",
                                 description},
                                "/unused", &vyr_test::record_log, request_));
    EXPECT_EQ(request_.definition.name, "vyr.nosql@1-a_b");
    EXPECT_EQ(request_.definition.display_name, "vyr 100% server");
    EXPECT_EQ(request_.definition.dependency, "network-online.target");
    EXPECT_EQ(request_.description, std::string(1023, 'x'));
}

}  // namespace
}  // namespace orin::svcsetup
