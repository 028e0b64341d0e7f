/*
 * Turns the install option values into a service definition. Every text value is checked first;
 * the only filesystem access is a probe for which leading part of the executable path is an
 * existing file. That part becomes the program, made absolute if needed, and the words after it
 * become the arguments. The request is written only after every check has passed.
 */
#include "svcsetup/install_request.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "svcsetup/option_values.h"

namespace orin::svcsetup {

namespace {

using orin::platform::is_valid_service_name;
using orin::platform::is_valid_unit_value;

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool names_file(std::string_view path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ignored);
}

// The length of the longest leading part of `path` that ends at a blank or
// at the end and names an existing file; 0 when none does.
std::size_t program_length(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0) {
        if (names_file(path.substr(0, end))) return end;
        // The search cuts the path back one blank at a time. For "/usr/bin/app -v x" it tries the
        // whole path, then "/usr/bin/app -v", then "/usr/bin/app", and answers 12 if only that
        // last one exists. A blank at index 0 sets end to 0 and ends the loop with 0.
        const std::size_t blank = path.rfind(' ', end - 1);
        if (blank == std::string_view::npos) return 0;
        end = blank;
    }
    return 0;
}

void split_arguments(std::string_view rest, std::vector<std::string>& arguments) {
    while (!rest.empty()) {
        // Runs of blanks are skipped, so " -v  x" gives "-v" and "x" and never an empty argument.
        const std::size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos) return;
        rest.remove_prefix(begin);
        const std::size_t end = std::min(rest.find(' '), rest.size());
        arguments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
}

bool check_unit_value(std::string_view value, const char* what, log_function log) {
    if (is_valid_unit_value(value)) return true;
    log("The %s holds a control character or a line break, or ends with a backslash!\n", what);
    return false;
}

}  // namespace

bool check_service_name(std::string_view name, log_function log) {
    if (is_valid_service_name(name)) return true;
    log("The service name may hold only letters, digits and _.@- and may not be \".\" or \"..\"!\n");
    return false;
}

bool prepare_install(const install_values& values, std::string_view installer_folder,
                     log_function log, install_request& request) {
    if (!check_service_name(values.name, log)) return false;
    // The description is cut before it is checked, so only the bytes that are kept must pass.
    const std::string_view description = values.description.substr(0, max_description_bytes);
    if (!check_unit_value(values.display_name, "display name", log) ||
        !check_unit_value(description, "description", log) ||
        !check_unit_value(values.executable_path, "executable path", log)) {
        return false;
    }
    // The dependency is optional; only a dependency that was given is checked.
    if (!values.dependency.empty() && !is_valid_service_name(values.dependency)) {
        log("The dependency may hold only letters, digits and _.@-!\n");
        return false;
    }
    const std::string path = is_absolute_path(values.executable_path)
                                 ? std::string(values.executable_path)
                                 : join_path(installer_folder, values.executable_path);
    const std::size_t length = program_length(path);
    if (length == 0) {
        log("The executable path '%s' names no existing file!\n", path.c_str());
        return false;
    }
    std::string program = path.substr(0, length);
    // The program can still be relative when the installer folder was relative. It is then
    // resolved against the current folder and lexically normalized.
    if (!is_absolute_path(program)) {
        std::error_code failed;
        const std::filesystem::path absolute = std::filesystem::absolute(program, failed);
        if (failed) {
            log("The executable path '%s' cannot be made absolute!\n", program.c_str());
            return false;
        }
        program = absolute.lexically_normal().string();
    }

    orin::platform::service_definition& definition = request.definition;
    definition.name = values.name;
    definition.display_name = values.display_name;
    definition.dependency = values.dependency;
    definition.program = std::move(program);
    // Clearing the arguments keeps words from an earlier use of the request out of this one.
    definition.arguments.clear();
    // The arguments are the words after the program part of the joined path.
    split_arguments(std::string_view(path).substr(length), definition.arguments);
    request.description = description;
    return true;
}

}  // namespace orin::svcsetup
