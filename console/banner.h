// The version text and the fixed lines of vyr_local and the embedded
// library. Author, mail address and build identifier are build settings
// (CMake cache variables VYR_AUTHOR, VYR_MAIL, VYR_BUILD_ID).
// Thread-safe; the printers write with stdio.
#pragma once

#include <string>

namespace orin::console {

// "0.2.<patch>-<build_number>@" followed by the build identifier: the
// version text of a program that has its own version numbers.
std::string version_text(int patch, int build_number);

// "0.2.2-<build_number>@" followed by the build identifier: the version
// text of a program that has its own build number.
std::string version_text(int build_number);

// "0.2.2-27@" followed by the build identifier.
std::string version_text();

// "vyr_nosql_local_mem version: %s by %s, mail: %s. code: %s.\n"
void print_banner();
// "<program> version: %s by %s, mail: %s. code: %s.\n" with `version`.
void print_banner(const char* program, const std::string& version);

// "version: %s, author: %s, mail: %s, code: %s.\n" (the console word version).
void print_version_line();
// The same line with the version text of `build_number`.
void print_version_line(int build_number);

// The five lines of the console word help.
void print_help();
// The same lines, the last one saying that other input runs as a `what`
// ("command" in vyr_local, "sql" in vyr_client).
void print_help(const char* what);
// The same lines with `more_words` (whole lines, "" for none) after cls.
void print_help(const char* what, const char* more_words);

}  // namespace orin::console
