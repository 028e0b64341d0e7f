// The option registry and the usage text built from it.
#include "svcsetup/option_registry.h"

#include <gtest/gtest.h>

#include "tests/svcsetup/installer_usage.h"
#include "tests/svcsetup/log_recorder.h"

namespace orin::svcsetup {
namespace {

// The usage text is logged in a single call, and the recorded entry ends with one more line end
// than installer_usage.
TEST(OptionRegistryTest, BuildOptionTableWritesTheUsageAsOneLogLine) {
    vyr_test::clear_log();
    build_option_table(&vyr_test::record_log);
    ASSERT_EQ(vyr_test::logged().size(), 1u);
    EXPECT_EQ(vyr_test::logged()[0], std::string(vyr_test::installer_usage) + "\n");
}

TEST(OptionRegistryTest, NameColumnIsPaddedOrCutTo32Characters) {
    // Starts from a registry with a title and no entries; the usage puts four line ends after the
    // title. A name too long for the column is cut and its help follows with no blank between
    // them. An entry without a long name shows only its short form.
    option_registry registry{"title", {}};
    ASSERT_TRUE(option_registry_add(registry, {"u", "uninstall", "help"}));
    ASSERT_TRUE(option_registry_add(registry, {"", "a_long_option_name_past_the_column", "cut"}));
    ASSERT_TRUE(option_registry_add(registry, {"s", "", "short only"}));
    EXPECT_EQ(option_usage_text(registry),
              "title\n\n\n\n"
              "  -u, --uninstall               help\n"
              "  --a_long_option_name_past_the_cut\n"
              "  -s                            short only\n");
}

// Every case starts from a registry holding u/uninstall and the long-only dep. As u/uninstall
// shows, a clash of long names is reported before one of short names. dep2 is accepted next to
// dep, so names are compared whole, and a refusal leaves the entries as they were.
TEST(OptionRegistryTest, TakenNamesAreRefusedWithTheirMessage) {
    struct add_case {
        option_entry entry;
        bool added;
        const char* printed;
    };
    const add_case cases[] = {
        {{"x", "uninstall", "h"}, false, "exists same long name.\n"},
        {{"u", "other", "h"}, false, "exists same short name.\n"},
        {{"u", "uninstall", "h"}, false, "exists same long name.\n"},
        {{"", "dep2", "h"}, true, ""},
        {{"", "dep", "h"}, false, "exists same long name.\n"},
    };
    for (const add_case& c : cases) {
        SCOPED_TRACE(c.entry.long_name);
        option_registry registry{"title", {}};
        ASSERT_TRUE(option_registry_add(registry, {"u", "uninstall", "help"}));
        ASSERT_TRUE(option_registry_add(registry, {"", "dep", "help"}));
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(option_registry_add(registry, c.entry), c.added);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(registry.entries.size(), c.added ? 3u : 2u);
    }
}

}  // namespace
}  // namespace orin::svcsetup
