// vyr_svcsetup run as an operator runs it, against a temporary unit folder
// and a stand-in systemctl that records its arguments and answers scripted
// service states. Each log line is checked whole, its time masked as "#".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/svcsetup/installer_usage.h"
#include "tests/svcsetup/systemctl_standin.h"

namespace {

namespace fs = std::filesystem;
using strings = std::vector<std::string>;

// This is the state query systemctl receives for svc.service, and it recurs in the expected call
// lists of the uninstall tests.
const std::string show_call = "show -p ActiveState -p StatusText -- svc.service";

// The output with the date and time of each log line replaced by "#".
std::string masked(const std::string& output) {
    // The pattern matches the bracket, date, time with milliseconds and bar at the start of each
    // stamp, so only the stamp is replaced and the rest of each line is still compared exactly.
    static const std::regex stamp(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\|)");
    return std::regex_replace(output, stamp, "[#|");
}

// One info line as the program writes it (the message ends in its own "\n").
std::string info(const std::string& message) { return "[#|\033[36;40minfo\033[0m] " + message; }

class SvcsetupRun : public ::testing::Test {
protected:
    // Every test gets an executable vyr_server in the folder, so only the case naming a missing
    // file fails for want of a program.
    SvcsetupRun() { make_program("vyr_server"); }

    vyr_test::process_result run(const strings& args, const std::string& program = VYR_SVCSETUP_PATH) {
        // The program runs in the standin_ folder with its environment, which, as VYR_UNIT_DIR and
        // VYR_SYSTEMCTL in a later test show, points it at the test's unit folder and systemctl.
        return vyr_test::run_process(program, args, standin_.folder(), "", standin_.environment());
    }

    std::string make_program(const std::string& relative) const {
        // A relative path may hold subfolders such as "my tools", which are created first; the
        // shell header and owner_all permissions make the file executable.
        const fs::path path = fs::path(standin_.folder()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    // This pre-existing unit file holds only "[Unit]\n", so tests can see whether it was left
    // alone or removed.
    void add_unit(const std::string& name) const { std::ofstream(standin_.unit_path(name)) << "[Unit]\n"; }

    vyr_test::systemctl_standin standin_;
};

TEST_F(SvcsetupRun, InstallWritesTheUnitFileAndRegistersTheService) {
    const std::string program = make_program("my tools/vyr_server");
    // The program path holds a space and the description holds "%", so this checks the quoting:
    // ExecStart quotes only the program and keeps its arguments as given.
    const auto result = run({"-i", "-n", "svc", "-b", program + " --as_service --port 8080", "-d",
                             "vyr NoSQL server", "--dep", "network-online.target", "--desc", "In-memory 100% database"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(standin_.unit_file("svc"),
              "[Unit]\n"
              "Description=vyr NoSQL server\n"
              "X-Description=In-memory 100% database\n"
              "After=network-online.target\n"
              "Requires=network-online.target\n"
              "\n"
              "[Service]\n"
              "Type=notify\n"
              "ExecStart=\"" + program + "\" --as_service --port 8080\n"
              "Restart=no\n"
              "\n"
              "[Install]\n"
              "WantedBy=multi-user.target\n");
    // Install reloads, enables svc.service, and reloads again, in exactly that order.
    EXPECT_EQ(standin_.calls(), (strings{"daemon-reload", "enable -- svc.service", "daemon-reload"}));
}

TEST_F(SvcsetupRun, SystemdAcceptsTheWrittenUnitFile) {
    const std::string analyze = "/usr/bin/systemd-analyze";
    // The test depends on systemd-analyze verify to parse the written unit, so it is skipped when
    // the tool is absent.
    if (!fs::exists(analyze)) GTEST_SKIP() << "no " << analyze << " on this machine";
    const std::string program = make_program("my tools/vyr_server");
    // "$HOME" and "%" are characters the unit file syntax treats specially, and verify must accept
    // the file as written.
    ASSERT_EQ(run({"-i", "-n", "svc", "-b", program + " --as_service $HOME 100%", "-d", "vyr 50% server"}).exit_code, 0);
    const auto verified =
        vyr_test::run_process(analyze, {"verify", "--man=no", standin_.unit_path("svc")}, standin_.folder(), "");
    EXPECT_EQ(verified.exit_code, 0) << verified.output;
}

TEST_F(SvcsetupRun, ARelativeProgramStartsInTheInstallersFolder) {
    const std::string copy = standin_.folder() + "/vyr_svcsetup";
    // The installer runs from a copy in the standin_ folder, so the relative "vyr_server" must
    // come out as an absolute path under that folder.
    fs::copy_file(VYR_SVCSETUP_PATH, copy);
    fs::permissions(copy, fs::perms::owner_all);
    ASSERT_EQ(run({"--install", "--name=svc", "--binpath", "vyr_server --as_service", "--disname=Svc"}, copy).exit_code, 0);
    EXPECT_NE(standin_.unit_file("svc").find("ExecStart=\"" + standin_.folder() + "/vyr_server\" --as_service\n"),
              std::string::npos);
}

TEST_F(SvcsetupRun, HostileValuesAreRefusedBeforeAnythingIsWritten) {
    const std::string program = standin_.folder() + "/vyr_server";
    struct refusal_case {
        strings args;
        std::string message;
    };
    // The cases are a name with path separators, a line break that would add its own unit line,
    // another in the description, and a program that does not exist; the message for the last one
    // quotes the whole -b value, arguments included.
    const refusal_case cases[] = {
        {{"-i", "-n", "../../etc/evil", "-b", program, "-d", "Svc"},
         "The service name may hold only letters, digits and _.@- and may not be \".\" or \"..\"!\n"},
        {{"-i", "-n", "svc", "-b", program, "-d", "Svc\nExecStartPre=/bin/rm"},
         "The display name holds a control character or a line break, or ends with a backslash!\n"},
        {{"-i", "-n", "svc", "-b", program, "-d", "Svc", "--desc", "a\nb"},
         "The description holds a control character or a line break, or ends with a backslash!\n"},
        {{"-i", "-n", "svc", "-b", standin_.folder() + "/missing --as_service", "-d", "Svc"},
         "The executable path '" + standin_.folder() + "/missing --as_service' names no existing file!\n"},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto result = run(c.args);
        // Every refusal exits with 255 and prints one info line.
        EXPECT_EQ(result.exit_code, 255);
        EXPECT_EQ(masked(result.output), info(c.message));
    }
    // After all cases, no unit file has been written and systemctl was never called.
    EXPECT_TRUE(fs::is_empty(standin_.unit_folder()));
    EXPECT_TRUE(standin_.calls().empty());
}

TEST_F(SvcsetupRun, InstallOfAnExistingServiceFails) {
    add_unit("svc");
    const auto result = run({"-i", "-n", "svc", "-b", standin_.folder() + "/vyr_server", "-d", "Svc"});
    EXPECT_EQ(result.exit_code, 255);
    EXPECT_EQ(masked(result.output), info("Open the service 'svc' failed!\n"));
    // The existing unit keeps exactly the bytes add_unit wrote.
    EXPECT_EQ(standin_.unit_file("svc"), "[Unit]\n");
    EXPECT_TRUE(standin_.calls().empty());
}

TEST_F(SvcsetupRun, UninstallOfAStoppedServiceDeletesIt) {
    add_unit("svc");
    const auto result = run({"-u", "-n", "svc"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(masked(result.output), info("The service 'svc' is stoped!\n"));
    EXPECT_FALSE(fs::exists(standin_.unit_path("svc")));
    // A stopped service is queried three times, then disabled, and the manager is reloaded; no
    // stop is sent.
    EXPECT_EQ(standin_.calls(),
              (strings{show_call, show_call, show_call, "disable -- svc.service", "daemon-reload"}));
}

TEST_F(SvcsetupRun, UninstallOfARunningServiceStopsItFirst) {
    add_unit("svc");
    // These are the scripted states the systemctl in standin_ answers, so the service first reads
    // as running.
    standin_.set_states({"active", "active", "inactive"});
    const auto result = run({"--uninstall", "--name", "svc"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(masked(result.output), info("The service 'svc' stop successful!\n"));
    EXPECT_FALSE(fs::exists(standin_.unit_path("svc")));
    // The stop is sent with --no-block, and the program keeps querying the state before it
    // disables the unit.
    EXPECT_EQ(standin_.calls(), (strings{show_call, show_call, "stop --no-block -- svc.service", show_call,
                                         show_call, show_call, "disable -- svc.service", "daemon-reload"}));
}

TEST_F(SvcsetupRun, UninstallWithoutTheServiceOrTheManagerFails) {
    auto result = run({"-u", "-n", "svc"});
    EXPECT_EQ(result.exit_code, 255);
    // The expected output holds the same failure line twice.
    EXPECT_EQ(masked(result.output), info("Open the service 'svc' failed!\n") + info("Open the service 'svc' failed!\n"));

    result = vyr_test::run_process(VYR_SVCSETUP_PATH, {"-u", "-n", "svc"}, standin_.folder(), "",
                                   {"VYR_UNIT_DIR=" + standin_.folder() + "/missing", "VYR_SYSTEMCTL=" + standin_.systemctl()});
    EXPECT_EQ(result.exit_code, 255);
    EXPECT_EQ(masked(result.output), info("Open the service manager failed!\n") + info("Open the service manager failed!\n"));
    EXPECT_TRUE(standin_.calls().empty());
}

TEST_F(SvcsetupRun, UsageAfterAParseErrorOrWithoutAnAction) {
    const std::string usage = std::string(vyr_test::installer_usage) + "\n";
    auto result = run({});
    EXPECT_EQ(result.exit_code, 255);
    EXPECT_EQ(masked(result.output), info(usage));
    result = run({"foo"});
    EXPECT_EQ(result.exit_code, 255);
    // For the unknown "foo", a parse-position line comes before the same usage text printed when
    // no arguments are given.
    EXPECT_EQ(masked(result.output), "error at position: 1\n" + info(usage));
}

}  // namespace
