// The installer's runs against a scripted service manager: every message and
// exit code of install, stop and removal, and the polling of service states.
#include "svcsetup/service_installer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "svcsetup/installer_main.h"
#include "tests/support/child_process.h"
#include "tests/svcsetup/fake_service_manager.h"
#include "tests/svcsetup/log_recorder.h"

namespace orin::svcsetup {
namespace {

using orin::platform::service_paused;
using orin::platform::service_status;
using orin::platform::service_running;
using orin::platform::service_stop_pending;
using orin::platform::service_stopped;
using strings = std::vector<std::string>;
using vyr_test::fake_service_manager;
using vyr_test::query_answer;
using vyr_test::state_answer;

class InstallerTest : public ::testing::Test {
protected:
    // Each test gets a temporary folder with a stub srv script, so the executable path check
    // passes, and a fresh log.
    InstallerTest() : folder_(vyr_test::make_temp_folder()) {
        vyr_test::clear_log();
        std::ofstream(folder_ + "/srv") << "#!/bin/sh\n";
    }
    ~InstallerTest() override { std::filesystem::remove_all(folder_); }

    // Runs installer_main as if the program had been started with a fixed argv[0], against the
    // fake manager, fake clock and log recorder bound in services_.
    int run(const strings& args) {
        std::vector<const char*> argv{"/opt/vyr/bin/vyr_svcsetup"};
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        return installer_main(static_cast<int>(argv.size()), argv.data(), services_);
    }

    // Arguments for a valid install of svc, whose program is the stub with one argument; callers
    // append further options.
    strings install_args(strings extra = {}) {
        strings args{"-i", "-n", "svc", "-b", folder_ + "/srv --as_service", "-d", "Svc display"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    std::string folder_;
    fake_service_manager manager_;
    vyr_test::fake_clock clock_;
    // Members are initialized in declaration order, so manager_ and clock_ exist before services_
    // is built from them. The tests reset manager_ by assignment rather than by replacing it.
    installer_services services_{manager_, clock_, &vyr_test::record_log};
};

// One scripted run: script adjusts a default manager, then the run's log entries and exit code are
// compared.
struct scripted_case {
    const char* title;
    void (*script)(fake_service_manager&);
    strings messages;
    int exit_code;
};

TEST_F(InstallerTest, RemovalMessagesAndExitCodes) {
    // A default manager answers stopped to every query, so the first case stops nothing and goes
    // straight to deletion.
    const scripted_case cases[] = {
        {"already stopped", [](fake_service_manager&) {}, {"The service 'svc' is stoped!\n"}, 0},
        {"running, stop accepted",
         [](fake_service_manager& m) {
             // Two queries come before the stop, and the wait then polls until stopped. The last
             // answer repeats for the query made before deletion.
             m.queries = {state_answer(service_running), state_answer(service_running),
                          state_answer(service_stop_pending), state_answer(service_stopped)};
         },
         {"The service 'svc' stop successful!\n"}, 0},
        {"paused, stop accepted",
         [](fake_service_manager& m) {
             m.queries = {state_answer(service_paused), state_answer(service_paused),
                          state_answer(service_stopped)};
         },
         {"The service 'svc' stop successful!\n"}, 0},
        {"stop refused, deleted all the same",
         [](fake_service_manager& m) {
             // A refused stop is logged, but the service is still deleted and the exit code stays
             // 0.
             m.queries = {state_answer(service_running)};
             m.stop_accepted = false;
         },
         {"The service 'svc' stop failed!\n"}, 0},
        {"stop settled running",
         [](fake_service_manager& m) { m.queries = {state_answer(service_running)}; },
         {"The service 'svc' stop failed!\n"}, 0},
        {"checkpoint advancing, then stalling",
         [](fake_service_manager& m) {
             // The checkpoint moves from 1 to 2 to 3 and then stalls at 3 with a 3000 ms hint. The
             // timeout message is logged twice and the run ends with -1.
             m.queries = {state_answer(service_running), state_answer(service_running),
                          state_answer(service_stop_pending, 2, 3000),
                          state_answer(service_stop_pending, 3, 3000),
                          state_answer(service_stop_pending, 3, 3000)};
             // after_stop is the status control_stop hands back, so the wait starts at checkpoint
             // 1.
             m.after_stop = {service_stop_pending, 1, 3000};
         },
         {"Timeout waiting for the service 'svc' to stop!\n",
          "Timeout waiting for the service 'svc' to stop!\n"},
         -1},
        {"query failing",
         [](fake_service_manager& m) { m.queries = {query_answer{false, {}}}; },
         {"Query the service 'svc' failed!\n", "Query the service 'svc' failed!\n"}, -1},
        {"no rights",
         [](fake_service_manager& m) { m.manager_opens = false; },
         {"Open the service manager failed!\n", "Open the service manager failed!\n"}, -1},
        {"no such service",
         [](fake_service_manager& m) { m.service_exists = false; },
         {"Open the service 'svc' failed!\n", "Open the service 'svc' failed!\n"}, -1},
        {"delete failing",
         [](fake_service_manager& m) { m.delete_succeeds = false; },
         {"The service 'svc' is stoped!\n", "Delete the service 'svc' failed!\n"}, -1},
    };
    for (const scripted_case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case starts from a default manager, so settings from the previous case do not carry
        // over.
        manager_ = fake_service_manager{};
        c.script(manager_);
        vyr_test::clear_log();
        EXPECT_EQ(run({"-u", "-n", "svc"}), c.exit_code);
        EXPECT_EQ(vyr_test::logged(), c.messages);
    }
}

TEST_F(InstallerTest, RemovalOfARunningServiceStopsWaitsThenDeletes) {
    manager_.queries = {state_answer(service_running), state_answer(service_running),
                        state_answer(service_stop_pending), state_answer(service_stopped)};
    ASSERT_EQ(run({"--uninstall", "--name", "svc"}), 0);
    // The manager and the service are opened twice: once for stopping and again for deletion, each
    // time followed by a query.
    EXPECT_EQ(manager_.calls, (strings{"open_manager", "open svc", "query svc", "query svc", "stop svc",
                                       "query svc", "query svc", "open_manager", "open svc",
                                       "query svc", "delete svc"}));
}

// A description that cannot be set, or a service that cannot be reopened to set it, is logged but
// still ends with 0. A failed create gets the open-service message and -1.
TEST_F(InstallerTest, InstallMessagesAndExitCodes) {
    const scripted_case cases[] = {
        {"installed", [](fake_service_manager&) {}, {}, 0},
        {"no rights", [](fake_service_manager& m) { m.manager_opens = false; },
         {"Open the service manager failed!\n"}, -1},
        {"exists already", [](fake_service_manager& m) { m.create_succeeds = false; },
         {"Open the service 'svc' failed!\n"}, -1},
        {"description failing", [](fake_service_manager& m) { m.description_succeeds = false; },
         {"Config the service 'svc' description failed!\n"}, 0},
        {"reopening failing", [](fake_service_manager& m) { m.service_exists = false; },
         {"Config the service 'svc' description failed!\n"}, 0},
    };
    for (const scripted_case& c : cases) {
        SCOPED_TRACE(c.title);
        manager_ = fake_service_manager{};
        c.script(manager_);
        vyr_test::clear_log();
        EXPECT_EQ(run(install_args({"--desc", "long text"})), c.exit_code);
        EXPECT_EQ(vyr_test::logged(), c.messages);
    }
}

TEST_F(InstallerTest, InstallHandsTheCheckedDefinitionToTheManager) {
    ASSERT_EQ(run(install_args({"--dep", "Tcpip", "-t", "demand", "--desc", "long text"})), 0);
    // The service is reopened after create only to set the description; the dependency and the
    // program split reach the definition unchanged.
    EXPECT_EQ(manager_.calls, (strings{"open_manager", "create svc", "open svc", "describe svc"}));
    EXPECT_EQ(manager_.created.name, "svc");
    EXPECT_EQ(manager_.created.display_name, "Svc display");
    EXPECT_EQ(manager_.created.dependency, "Tcpip");
    EXPECT_EQ(manager_.created.program, folder_ + "/srv");
    EXPECT_EQ(manager_.created.arguments, strings{"--as_service"});
    EXPECT_EQ(manager_.description, "long text");
}

TEST_F(InstallerTest, WithoutADescriptionNothingIsDescribed) {
    ASSERT_EQ(run({"--install", "--name=svc", "--binpath=" + folder_ + "/srv", "--disname=Svc"}), 0);
    // Without --desc the service is not reopened after create. The "=" forms of the long options
    // are accepted, and a path with no blank yields no arguments.
    EXPECT_EQ(manager_.calls, (strings{"open_manager", "create svc"}));
    EXPECT_TRUE(manager_.created.arguments.empty());
}

TEST_F(InstallerTest, ARelativeExecutablePathStartsInTheInstallerFolder) {
    const std::string argv0 = folder_ + "/vyr_svcsetup";
    // argv0 places the installer in the test folder, so the relative srv resolves to the stub
    // there.
    const char* argv[] = {argv0.c_str(), "-i", "-n", "svc", "-b", "srv", "-d", "Svc"};
    ASSERT_EQ(installer_main(8, argv, services_), 0);
    EXPECT_EQ(manager_.created.program, folder_ + "/srv");
}

TEST_F(InstallerTest, UsageWhenNoActionOrARequiredOptionIsMissing) {
    // No action, an action without a name, both actions at once, an install without a display
    // name, and a stray word each log the usage once and make no manager call.
    const strings cases[] = {
        {},
        {"-t", "auto"},
        {"-u"},
        {"-i", "-u", "-n", "svc"},
        {"-i", "-n", "svc", "-b", folder_ + "/srv"},
        {"foo"},
    };
    for (const strings& args : cases) {
        SCOPED_TRACE(args.empty() ? "(none)" : args.front());
        manager_ = fake_service_manager{};
        vyr_test::clear_log();
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(run(args), -1);
        ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(vyr_test::logged().size(), 1u);
        // rfind at position 0 checks that the entry starts with the usage title.
        EXPECT_EQ(vyr_test::logged()[0].rfind("install/uninstall a executable file", 0), 0u);
        EXPECT_TRUE(manager_.calls.empty());
    }
}

TEST_F(InstallerTest, ARequiredOptionWithoutAValueIsPresentButEmpty) {
    // -n followed by another option counts as present with an empty value, so the run fails on the
    // name check rather than with the usage.
    EXPECT_EQ(run({"-i", "-n", "-b", folder_ + "/srv", "-d", "Svc"}), -1);
    EXPECT_EQ(vyr_test::logged(),
              strings{"The service name may hold only letters, digits and _.@- and may not be \".\" or \"..\"!\n"});
    EXPECT_TRUE(manager_.calls.empty());
}

TEST_F(InstallerTest, PollIntervalIsATenthOfTheWaitHintWithin1To10Seconds) {
    struct interval_case {
        std::uint32_t wait_hint_ms;
        std::uint32_t interval_ms;
    };
    // The interval is the wait hint divided by 10, held within 1000 to 10000 ms: 0 and 9999 give
    // 1000, 50000 gives 5000, and 200000 gives 10000.
    const interval_case cases[] = {{0, 1000}, {9999, 1000}, {50000, 5000}, {200000, 10000}};
    for (const interval_case& c : cases) {
        SCOPED_TRACE(c.wait_hint_ms);
        clock_.sleeps.clear();
        manager_ = fake_service_manager{};
        service_status status{service_stop_pending, 0, c.wait_hint_ms};
        manager_.queries = {state_answer(service_stop_pending, 1, c.wait_hint_ms),
                            state_answer(service_stopped)};
        // The first answer moves the checkpoint to 1 so the wait continues, and the second settles
        // it, with one sleep before each query.
        EXPECT_TRUE(wait_service_state(services_, "svc", status));
        EXPECT_EQ(clock_.sleeps, (std::vector<std::uint32_t>{c.interval_ms, c.interval_ms}));
        EXPECT_EQ(status.current_state, service_stopped);
    }
}

TEST_F(InstallerTest, ASettledServiceIsStillWaitedForOneInterval) {
    service_status status{};
    // Even a status that is already stopped costs one sleep of the 1000 ms floor before the query
    // confirms it.
    EXPECT_TRUE(wait_service_state(services_, "svc", status));
    EXPECT_EQ(clock_.sleeps, std::vector<std::uint32_t>{1000});
}

TEST_F(InstallerTest, TheTimeoutCountsFromTheStartOfTheWait) {
    // A 2500 ms hint gives the 1000 ms floor as the interval, so the five queries come at 1 to 5
    // s. Since clock_.now starts 4096 ms below the 32-bit wrap, the tick wraps during the fifth
    // sleep.
    service_status status{service_stop_pending, 1, 2500};
    manager_.queries = {state_answer(service_stop_pending, 2, 2500), state_answer(service_stop_pending, 3, 2500),
                        state_answer(service_stop_pending, 4, 2500), state_answer(service_stop_pending, 5, 2500),
                        state_answer(service_stop_pending, 5, 2500)};
    EXPECT_FALSE(wait_service_state(services_, "svc", status));
    // Progress until 4 s into the wait; the first stall is already past 2.5 s.
    EXPECT_EQ(clock_.sleeps.size(), 5u);
    EXPECT_EQ(vyr_test::logged(), strings{"Timeout waiting for the service 'svc' to stop!\n"});
}

TEST_F(InstallerTest, AServiceThatSettlesEndsTheWaitEvenWithoutProgress) {
    service_status status{service_stop_pending, 0, 0};
    manager_.queries = {state_answer(service_stop_pending), state_answer(service_stop_pending),
                        state_answer(service_stopped)};
    // Two pending answers with the checkpoint unchanged and no hint end the wait with false, even
    // though a stopped answer follows.
    EXPECT_FALSE(wait_service_state(services_, "svc", status));
    // A fresh manager restarts the query script, while the clock keeps its time.
    manager_ = fake_service_manager{};
    manager_.queries = {state_answer(service_stop_pending), state_answer(service_stopped)};
    vyr_test::clear_log();
    EXPECT_TRUE(wait_service_state(services_, "svc", status));
    EXPECT_TRUE(vyr_test::logged().empty());
}

}  // namespace
}  // namespace orin::svcsetup
