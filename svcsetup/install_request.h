// From the cleaned option values of an install to the service definition
// handed to the service manager, with every value checked first: nothing
// the operator typed can change what the service manager runs beyond the
// program and arguments given, or add lines to its unit file.
// Pure apart from looking for the program file; thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/service_manager.h"
#include "svcsetup/installer_log.h"

namespace orin::svcsetup {

// A description is cut to this many bytes.
inline constexpr std::size_t max_description_bytes = 1023;

// The cleaned values of the install options (empty when not given).
struct install_values {
    std::string_view name;
    std::string_view executable_path;  // a program followed by its arguments
    std::string_view display_name;
    std::string_view dependency;
    std::string_view description;
};

struct install_request {
    orin::platform::service_definition definition;
    std::string description;  // at most max_description_bytes
};

// true iff `name` is a valid service name (is_valid_service_name); else
// writes why it is refused through `log`.
bool check_service_name(std::string_view name, log_function log);

// Checks `values` and builds `request`. A relative executable path is joined
// to `installer_folder` first. The program is the longest leading part of
// the executable path, ending at a blank or at its end, that names an
// existing file (made absolute against the current folder when it is still
// relative); the rest, split at blanks, are its arguments.
// false: a value is refused; the reason was written through `log` and
// `request` may be partly filled.
bool prepare_install(const install_values& values, std::string_view installer_folder,
                     log_function log, install_request& request);

}  // namespace orin::svcsetup
