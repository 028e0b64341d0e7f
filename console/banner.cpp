/*
 * Builds the version text from fixed numbers plus the VYR_BUILD_ID macro, and prints the banner,
 * version and help lines with printf. Each overload without arguments forwards to a fuller one,
 * filling in the fixed defaults, so each line's format lives in one function.
 */
#include "console/banner.h"

#include <cstdio>

namespace orin::console {

namespace {

constexpr int version_major = 0;
constexpr int version_minor = 2;
constexpr int version_patch = 2;
constexpr int build_number = 27;
constexpr const char* release_code = "tarn";

}  // namespace

// Joins major, minor, the given patch and the build number with "." and "-", then appends "@" and
// the build identifier; patch 2 and build 27 give "0.2.2-27@" followed by that identifier.
std::string version_text(int patch, int build) {
    return std::to_string(version_major) + "." + std::to_string(version_minor) + "." + std::to_string(patch) + "-" +
           std::to_string(build) + "@" + VYR_BUILD_ID;
}

std::string version_text(int build) { return version_text(version_patch, build); }

std::string version_text() { return version_text(build_number); }

void print_banner() { print_banner("vyr_nosql_local_mem", version_text()); }

void print_banner(const char* program, const std::string& version) {
    // The program name and version go in as printf arguments and not as the format, so a "%" in
    // them is printed as it stands.
    std::printf("%s version: %s by %s, mail: %s. code: %s.\n", program, version.c_str(), VYR_AUTHOR, VYR_MAIL,
                release_code);
}

void print_version_line() { print_version_line(build_number); }

void print_version_line(int build) {
    std::printf("version: %s, author: %s, mail: %s, code: %s.\n", version_text(build).c_str(), VYR_AUTHOR, VYR_MAIL,
                release_code);
}

void print_help() { print_help("command"); }

void print_help(const char* what) { print_help(what, ""); }

// more_words is placed between the cls line and the last line exactly as given, so it must consist
// of whole lines ending in newlines; `what` fills the last line's "%s".
void print_help(const char* what, const char* more_words) {
    std::printf("    help      show this help infomation.\n"
                "    exit      exit this application.\n"
                "    version   show version.\n"
                "    cls       clear screen.\n"
                "%s"
                "              all other string will as be a %s to execute.\n",
                more_words, what);
}

}  // namespace orin::console
