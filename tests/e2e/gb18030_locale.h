// A private GB18030 locale for the console tests that type GB18030 lines:
// built with localedef into a folder of the test, and the environment that
// makes a child program's terminal codeset GB18030.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace vyr_test {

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
    // __argz_add_sep); only that leak is let pass.
    const std::string suppressions = folder + "/lsan.supp";
    std::ofstream(suppressions) << "leak:__argz_add_sep\n";
    return {"LOCPATH=" + locales, "LC_ALL=C.GB18030", "LSAN_OPTIONS=suppressions=" + suppressions};
}

}  // namespace vyr_test
