// The version text and the fixed lines of vyr_local and the embedded
// library. Author, mail address and build identifier are build settings
// (CMake cache variables VYR_AUTHOR, VYR_MAIL, VYR_BUILD_ID).
// Thread-safe; the printers write with stdio.
#pragma once

#include <string>

namespace orin::console {

// "0.2.2-<build_number>@" followed by the build identifier: the version
// text of a program that has its own build number.
std::string version_text(int build_number);

// "0.2.2-27@" followed by the build identifier.
std::string version_text();

// "vyr_nosql_local_mem version: %s by %s, mail: %s. code: %s.\n"
void print_banner();

// "version: %s, author: %s, mail: %s, code: %s.\n" (the console word version).
void print_version_line();
// The same line with the version text of `build_number`.
void print_version_line(int build_number);

// The five lines of the console word help.
void print_help();
// The same lines, the last one saying that other input runs as a `what`
// ("command" in vyr_local, "sql" in vyr_client).
void print_help(const char* what);

}  // namespace orin::console
