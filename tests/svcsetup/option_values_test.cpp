// Clean-up of option values and the installer's path rules.
#include "svcsetup/option_values.h"

#include <gtest/gtest.h>

namespace orin::svcsetup {
namespace {

// Quotes are removed only when the value both starts and ends with a double quote. Then every
// leading and trailing quote goes, so two leading and three trailing quotes around svc all vanish,
// while inner quotes and single quotes stay. A lone quote cleans to empty.
TEST(OptionValuesTest, CleanUpStripsDoubleQuotesOnlyWhenAtBothEnds) {
    struct clean_case {
        std::string_view value;
        std::string_view cleaned;
    };
    const clean_case cases[] = {
        {"svc", "svc"},
        {"\"svc\"", "svc"},
        {"\"\"svc\"\"\"", "svc"},
        {"\"a\"b\"", "a\"b"},
        {"\"svc", "\"svc"},
        {"svc\"", "svc\""},
        {"'svc'", "'svc'"},
        {"\"", ""},
        {"\"\"", ""},
        {"", ""},
    };
    for (const clean_case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(clean_option_value(c.value), c.cleaned);
    }
}

// The folder is argv0 up to its last slash, with repeated slashes before the name dropped. A bare
// name gives an empty folder, and a name right under the root keeps "/".
TEST(OptionValuesTest, InstallerDirectoryIsTheProgramPathWithoutItsLastComponent) {
    struct folder_case {
        std::string_view argv0;
        std::string_view folder;
    };
    const folder_case cases[] = {
        {"/opt/vyr/bin/vyr_svcsetup", "/opt/vyr/bin"},
        {"bin//vyr_svcsetup", "bin"},
        {"./vyr_svcsetup", "."},
        {"/vyr_svcsetup", "/"},
        {"//vyr_svcsetup", "/"},
        {"vyr_svcsetup", ""},
        {"", ""},
    };
    for (const folder_case& c : cases) {
        SCOPED_TRACE(c.argv0);
        EXPECT_EQ(installer_directory(c.argv0), c.folder);
    }
}

// Only a leading slash makes a path absolute. join_path puts exactly one slash between folder and
// path, so an empty folder yields a path from the root.
TEST(OptionValuesTest, RelativePathsAreJoinedWithOneSeparator) {
    EXPECT_TRUE(is_absolute_path("/opt/srv"));
    EXPECT_FALSE(is_absolute_path("srv"));
    EXPECT_FALSE(is_absolute_path("./srv"));
    EXPECT_FALSE(is_absolute_path(""));
    EXPECT_EQ(join_path("/opt/vyr", "srv --x"), "/opt/vyr/srv --x");
    EXPECT_EQ(join_path("/", "srv"), "/srv");
    EXPECT_EQ(join_path("", "srv"), "/srv");
    EXPECT_EQ(join_path(".", "srv"), "./srv");
}

}  // namespace
}  // namespace orin::svcsetup
