// The systemd service manager against a stand-in systemctl: the calls it
// makes, the unit files it writes and removes, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/service_manager.h"
#include "tests/svcsetup/systemctl_standin.h"

namespace orin::platform {
namespace {

using strings = std::vector<std::string>;

class SystemdServiceManagerTest : public ::testing::Test {
protected:
    // The manager is built from standin_'s folder and script, so standin_ must stay declared
    // before manager_, as members are initialized in declaration order.
    SystemdServiceManagerTest() : manager_(standin_.unit_folder(), standin_.systemctl()) {}

    service_definition definition(const std::string& name) const {
        // The program path is the systemctl script, a file that exists, and "--x" must appear
        // unquoted after it in ExecStart.
        return {name, "Display", "", standin_.systemctl(), {"--x"}};
    }

    vyr_test::systemctl_standin standin_;
    systemd_service_manager manager_;
};

TEST_F(SystemdServiceManagerTest, CreateWritesTheUnitThenReloadsAndEnables) {
    ASSERT_TRUE(manager_.open_manager());
    ASSERT_TRUE(manager_.create_service(definition("svc")));
    EXPECT_NE(standin_.unit_file("svc").find("ExecStart=\"" + standin_.systemctl() + "\" --x\n"),
              std::string::npos);
    // daemon-reload runs before enable, and "--" keeps a name that starts with a dash from being
    // read as an option.
    EXPECT_EQ(standin_.calls(), (strings{"daemon-reload", "enable -- svc.service"}));
    EXPECT_TRUE(manager_.open_service("svc"));
    // A name with no written unit cannot be opened.
    EXPECT_FALSE(manager_.open_service("other"));
}

TEST_F(SystemdServiceManagerTest, AnExistingUnitFileIsNeverOverwritten) {
    // A unit file placed beforehand makes create fail with its text unchanged and no systemctl
    // call at all.
    std::ofstream(standin_.unit_path("svc")) << "mine\n";
    EXPECT_FALSE(manager_.create_service(definition("svc")));
    EXPECT_EQ(standin_.unit_file("svc"), "mine\n");
    EXPECT_TRUE(standin_.calls().empty());
}

TEST_F(SystemdServiceManagerTest, AFailedEnableLeavesNoUnitBehind) {
    standin_.fail("enable");
    EXPECT_FALSE(manager_.create_service(definition("svc")));
    EXPECT_FALSE(std::filesystem::exists(standin_.unit_path("svc")));
    // With enable failing, the written unit is removed and a second daemon-reload follows so
    // systemd forgets it again.
    EXPECT_EQ(standin_.calls(), (strings{"daemon-reload", "enable -- svc.service", "daemon-reload"}));
}

TEST_F(SystemdServiceManagerTest, InvalidNamesNeverReachAPathOrSystemctl) {
    service_status status{};
    // Every operation must refuse each bad name before touching a file or running systemctl, which
    // the empty calls and empty unit folder below confirm.
    for (const std::string name : {"../svc", "", "..", "a b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(manager_.create_service(definition(name)));
        EXPECT_FALSE(manager_.query_status(name, status));
        EXPECT_FALSE(manager_.control_stop(name, status));
        EXPECT_FALSE(manager_.delete_service(name));
    }
    service_definition bad_value = definition("svc");
    // A newline in the display name could open a new section, so a bad value is refused like a bad
    // name.
    bad_value.display_name = "a\n[Service]";
    EXPECT_FALSE(manager_.create_service(bad_value));
    EXPECT_TRUE(standin_.calls().empty());
    EXPECT_TRUE(std::filesystem::is_empty(standin_.unit_folder()));
}

TEST_F(SystemdServiceManagerTest, DescriptionIsWrittenIntoTheUnitFile) {
    ASSERT_TRUE(manager_.create_service(definition("svc")));
    ASSERT_TRUE(manager_.set_description("svc", "long text"));
    EXPECT_NE(standin_.unit_file("svc").find("Description=Display\nX-Description=long text\n"),
              std::string::npos);
    // Rewriting the description is followed by daemon-reload; a missing unit and a two-line
    // description are refused.
    EXPECT_EQ(standin_.calls().back(), "daemon-reload");
    EXPECT_FALSE(manager_.set_description("missing", "t"));
    EXPECT_FALSE(manager_.set_description("svc", "two\nlines"));
}

TEST_F(SystemdServiceManagerTest, QueryStopAndDeleteRunSystemctl) {
    ASSERT_TRUE(manager_.create_service(definition("svc")));
    // The script answers "active" to the first show and "deactivating" to each later one;
    // StatusText paused turns the first answer into paused.
    standin_.set_states({"active", "deactivating"});
    standin_.set_status_text("paused");
    service_status status{};
    ASSERT_TRUE(manager_.query_status("svc", status));
    EXPECT_EQ(status.current_state, service_paused);
    // Stop runs without blocking and then reads the state back with a second show, which is why
    // show appears twice in the calls.
    ASSERT_TRUE(manager_.control_stop("svc", status));
    EXPECT_EQ(status.current_state, service_stop_pending);
    EXPECT_EQ(status.wait_hint_ms, systemd_service_manager::pending_wait_hint_ms);
    // Deleting disables the unit, removes its file and reloads.
    ASSERT_TRUE(manager_.delete_service("svc"));
    EXPECT_FALSE(std::filesystem::exists(standin_.unit_path("svc")));
    EXPECT_EQ(standin_.calls(),
              (strings{"daemon-reload", "enable -- svc.service",
                       "show -p ActiveState -p StatusText -- svc.service", "stop --no-block -- svc.service",
                       "show -p ActiveState -p StatusText -- svc.service", "disable -- svc.service",
                       "daemon-reload"}));
}

TEST_F(SystemdServiceManagerTest, FailuresOfSystemctlAreReported) {
    ASSERT_TRUE(manager_.create_service(definition("svc")));
    service_status status{};
    // Each fail-<verb> file stays, so every later call with that verb fails too; a failed disable
    // must leave the unit file in place.
    standin_.fail("stop");
    EXPECT_FALSE(manager_.control_stop("svc", status));
    standin_.fail("show");
    EXPECT_FALSE(manager_.query_status("svc", status));
    standin_.fail("disable");
    EXPECT_FALSE(manager_.delete_service("svc"));
    EXPECT_TRUE(std::filesystem::exists(standin_.unit_path("svc")));
    // A unit folder that does not exist makes open_manager fail, and a systemctl path that does
    // not exist makes delete fail.
    EXPECT_FALSE(systemd_service_manager("/nonexistent/units", standin_.systemctl()).open_manager());
    EXPECT_FALSE(systemd_service_manager(standin_.unit_folder(), "/nonexistent/systemctl")
                     .delete_service("svc"));
}

}  // namespace
}  // namespace orin::platform
