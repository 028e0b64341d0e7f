/*
 * Text helpers for option values and paths: stripping surrounding double quotes, taking a program
 * path's folder, and testing for or joining onto an absolute path.
 */
#include "svcsetup/option_values.h"

namespace orin::svcsetup {

std::string_view clean_option_value(std::string_view value) {
    if (value.empty() || value.front() != '"' || value.back() != '"') return value;
    const std::size_t first = value.find_first_not_of('"');
    // A value made only of quotes, such as two quote marks, yields an empty view at its end.
    if (first == std::string_view::npos) return value.substr(value.size());
    const std::size_t last = value.find_last_not_of('"');
    // For the text "\"\"a b\"", first is 2 and last is 4, which gives "a b".
    return value.substr(first, last + 1 - first);
}

std::string installer_directory(std::string_view argv0) {
    const std::size_t last_separator = argv0.rfind('/');
    if (last_separator == std::string_view::npos) return {};
    // For "/usr//bin/x" the separator is at 9 and end is 8, which gives "/usr//bin". For "/x" no
    // non-slash precedes the separator, so the result is "/".
    const std::size_t end = argv0.find_last_not_of('/', last_separator);
    if (end == std::string_view::npos) return "/";
    return std::string(argv0.substr(0, end + 1));
}

bool is_absolute_path(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string join_path(std::string_view folder, std::string_view path) {
    std::string joined(folder);
    if (joined.empty() || joined.back() != '/') joined += '/';
    joined += path;
    return joined;
}

}  // namespace orin::svcsetup
