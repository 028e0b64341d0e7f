// What the console end-to-end tests share: a console program run through a
// pipe in a fresh folder of its own (where a start-up script may be
// written), its output with the microsecond counts of the timing lines
// masked as "#", and a private GB18030 locale for lines typed in GB18030.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"

namespace vyr_test {

// The output with every "time: N us" written "time: # us".
inline std::string masked_timing(const std::string& output) {
    static const std::regex timing("time: -?[0-9]+ us");
    return std::regex_replace(output, timing, "time: # us");
}

// A fixture running one console program in a folder made for each test.
class console_session : public ::testing::Test {
protected:
    console_session(std::string program, std::string script_name)
        : program_(std::move(program)), script_name_(std::move(script_name)) {}

    void SetUp() override { folder_ = make_temp_folder(); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writes the start-up script the program reads from its folder.
    void write_script(const std::string& text) {
        std::ofstream(folder_ + "/" + script_name_, std::ios::binary) << text;
    }

    // Runs the program with `input` on its standard input until it ends.
    process_result run(const std::string& input, const std::vector<std::string>& env = {}) {
        return run_process(program_, {}, folder_, input, env);
    }

    std::string folder_;

private:
    std::string program_;
    std::string script_name_;
};

// Builds the locale under `folder`; answers the environment entries for
// the child, or nothing when this machine cannot build the locale (the
// caller skips).
inline std::vector<std::string> gb18030_environment(const std::string& folder) {
    const std::string locales = folder + "/locales";
    std::filesystem::create_directory(locales);
    const process_result built =
        run_process("/usr/bin/localedef", {"-i", "C", "-f", "GB18030", locales + "/C.GB18030"}, folder, "");
    if (built.exit_code != 0) return {};
    // glibc's newlocale leaks the list it builds from LOCPATH (with
    // argz_add_sep, which stack traces may also name __argz_add_sep); only
    // that leak is let pass.
    const std::string suppressions = folder + "/lsan.supp";
    std::ofstream(suppressions) << "leak:argz_add_sep\n";
    return {"LOCPATH=" + locales, "LC_ALL=C.GB18030", "LSAN_OPTIONS=suppressions=" + suppressions};
}

}  // namespace vyr_test
