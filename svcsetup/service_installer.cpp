/*
 * Runs the install, open and stop steps against a service manager, reporting each failure through
 * the bundled log function. Every step opens the manager before touching the service. stop_service
 * first waits for any pending transition to settle, then asks for a stop and waits again. Both
 * waits go through wait_service_state, which polls query_status at an interval derived from the
 * wait hint. It gives up once the checkpoint stops advancing past that hint.
 */
#include "svcsetup/service_installer.h"

namespace orin::svcsetup {

namespace {

using orin::platform::is_settled_state;
using orin::platform::service_status;

constexpr std::uint32_t min_poll_interval_ms = 1000;
constexpr std::uint32_t max_poll_interval_ms = 10000;

// A hint of 30000 gives 3000. A hint of 5000 gives 500, raised to 1000. A hint of 200000 gives
// 20000, cut to 10000.
std::uint32_t poll_interval(std::uint32_t wait_hint_ms) {
    const std::uint32_t tenth = wait_hint_ms / 10;
    if (tenth < min_poll_interval_ms) return min_poll_interval_ms;
    return tenth > max_poll_interval_ms ? max_poll_interval_ms : tenth;
}

// Every failed query logs the same message naming the service.
bool query(const installer_services& services, const std::string& name, service_status& status) {
    if (services.manager.query_status(name, status)) return true;
    services.log("Query the service '%s' failed!\n", name.c_str());
    return false;
}

}  // namespace

bool install_service(const installer_services& services, const install_request& request) {
    orin::platform::service_manager& manager = services.manager;
    const std::string& name = request.definition.name;
    if (!manager.open_manager()) {
        services.log("Open the service manager failed!\n");
        return false;
    }
    if (!manager.create_service(request.definition)) {
        services.log("Open the service '%s' failed!\n", name.c_str());
        return false;
    }
    // Because of short-circuiting, set_description is skipped when open_service fails. Either
    // failure only logs, since the service already exists.
    if (!request.description.empty() &&
        !(manager.open_service(name) && manager.set_description(name, request.description))) {
        services.log("Config the service '%s' description failed!\n", name.c_str());
    }
    return true;
}

bool open_existing_service(const installer_services& services, const std::string& name) {
    if (!services.manager.open_manager()) {
        services.log("Open the service manager failed!\n");
        return false;
    }
    if (!services.manager.open_service(name)) {
        services.log("Open the service '%s' failed!\n", name.c_str());
        return false;
    }
    return true;
}

bool stop_service(const installer_services& services, const std::string& name) {
    orin::platform::service_manager& manager = services.manager;
    if (!open_existing_service(services, name)) return false;
    service_status status{};
    // The first wait lets a pending start or stop finish, so the stop request only reaches a
    // settled service.
    if (!query(services, name, status) || !wait_service_state(services, name, status)) return false;
    if (status.current_state == orin::platform::service_stopped) {
        services.log("The service '%s' is stoped!\n", name.c_str());
        return true;
    }
    // The following wait starts from whatever record `status` holds after this call.
    if (!manager.control_stop(name, status)) {
        services.log("The service '%s' stop failed!\n", name.c_str());
        return false;
    }
    if (!wait_service_state(services, name, status)) return false;
    if (status.current_state == orin::platform::service_stopped) {
        services.log("The service '%s' stop successful!\n", name.c_str());
    } else {
        services.log("The service '%s' stop failed!\n", name.c_str());
    }
    // The result is true even when the final state is not stopped. Only the message differs.
    return true;
}

bool wait_service_state(const installer_services& services, const std::string& name,
                        service_status& status) {
    // The interval and starting checkpoint come from the record as it was before this wait's first
    // query.
    std::uint32_t start_check_point = status.check_point;
    const std::uint32_t interval = poll_interval(status.wait_hint_ms);
    const std::uint32_t start = services.clock.tick_ms();
    if (!query(services, name, status)) return false;
    // This sleep happens even when the first query already shows a settled state.
    services.clock.sleep_ms(interval);
    while (!is_settled_state(status.current_state)) {
        services.clock.sleep_ms(interval);
        if (!query(services, name, status)) return false;
        // A settled state ends the wait even when it reports no progress.
        if (is_settled_state(status.current_state)) break;
        if (status.check_point > start_check_point) {
            start_check_point = status.check_point;
        } else if (services.clock.tick_ms() - start > status.wait_hint_ms) {
            services.log("Timeout waiting for the service '%s' to stop!\n", name.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace orin::svcsetup
