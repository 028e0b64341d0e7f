/*
 * Runs the installer. It parses the program arguments and then installs when an install option is
 * present, removes when an uninstall option is present, and otherwise shows the usage. Option
 * values are read long form first, then short form, and cleaned of their quotes. The install path
 * builds a request through prepare_install before anything reaches the service manager. The
 * uninstall path stops the service, waits for it to settle, and then deletes it. 0 means a service
 * was created or deleted; every other outcome, showing the usage included, is -1.
 */
#include "svcsetup/installer_main.h"

#include <string>
#include <string_view>

#include "svcsetup/cmdline_parser.h"
#include "svcsetup/install_request.h"
#include "svcsetup/option_registry.h"
#include "svcsetup/option_values.h"

namespace orin::svcsetup {

namespace {

constexpr int done = 0;
constexpr int failed = -1;

bool has_either(const cmdline_parser& parser, std::string_view long_name,
                std::string_view short_name) {
    return cmdline_has_option(parser, long_name) || cmdline_has_option(parser, short_name);
}

// The value of the long form, then of the short form, so that the short form
// wins when both are given; cleaned of its surrounding double quotes.
std::string_view looked_up(const cmdline_parser& parser, std::string_view long_name,
                           std::string_view short_name = {}) {
    std::string_view value;
    cmdline_option_value(parser, long_name, value);
    // A lookup that finds nothing leaves value unchanged, so a short-form value overwrites the
    // long one: "--name a -n b" gives "b".
    if (!short_name.empty()) cmdline_option_value(parser, short_name, value);
    return clean_option_value(value);
}

// Showing the usage counts as a failed run.
int show_usage(const installer_services& services) {
    build_option_table(services.log);
    return failed;
}

int install(const cmdline_parser& parser, std::string_view installer_folder,
            const installer_services& services) {
    // All three required options are checked before any value is read.
    if (!has_either(parser, "name", "n") || !has_either(parser, "binpath", "b") ||
        !has_either(parser, "disname", "d")) {
        return show_usage(services);
    }
    install_values values;
    values.name = looked_up(parser, "name", "n");
    values.executable_path = looked_up(parser, "binpath", "b");
    values.display_name = looked_up(parser, "disname", "d");
    values.dependency = looked_up(parser, "dep");
    values.description = looked_up(parser, "desc");
    install_request request;
    if (!prepare_install(values, installer_folder, services.log, request)) return failed;
    return install_service(services, request) ? done : failed;
}

int uninstall(const cmdline_parser& parser, const installer_services& services) {
    if (!has_either(parser, "name", "n")) return show_usage(services);
    // The name is copied into a std::string, because the log messages need c_str.
    const std::string name(looked_up(parser, "name", "n"));
    if (!check_service_name(name, services.log)) return failed;
    stop_service(services, name);  // the removal goes on whatever the stop answered
    if (!open_existing_service(services, name)) return failed;
    orin::platform::service_status status{};
    // The service is deleted only after it has reached a settled state.
    if (!wait_service_state(services, name, status)) return failed;
    if (!services.manager.delete_service(name)) {
        services.log("Delete the service '%s' failed!\n", name.c_str());
        return failed;
    }
    return done;
}

}  // namespace

int installer_main(int argc, const char* const* argv, const installer_services& services) {
    cmdline_parser parser;
    // Without arguments nothing is parsed, so the result stays null and every option lookup
    // answers false, which leads to the usage.
    if (argc > 1) parser.parse(join_arguments(argc, argv));
    // Guards against argc being 0, where argv[0] cannot be read.
    const std::string installer_folder = installer_directory(argc > 0 ? argv[0] : "");
    // Install is tested first, so it wins when both install and uninstall are given.
    if (has_either(parser, "install", "i")) return install(parser, installer_folder, services);
    if (has_either(parser, "uninstall", "u")) return uninstall(parser, services);
    return show_usage(services);
}

}  // namespace orin::svcsetup
