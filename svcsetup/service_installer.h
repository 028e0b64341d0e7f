// The installer's steps over a service manager: install a service, open an
// existing one, stop one (waiting until it has stopped), and wait for a
// service to settle.
// Every message goes through the log function, one line each, naming the
// service. Single-threaded; the services bundle is borrowed, not owned.
#pragma once

#include <string>

#include "platform/service_manager.h"
#include "svcsetup/install_request.h"
#include "svcsetup/installer_log.h"
#include "svcsetup/wait_clock.h"

namespace orin::svcsetup {

// What the steps run against: the manager, the clock they poll with, and
// where their messages go.
struct installer_services {
    orin::platform::service_manager& manager;
    wait_clock& clock;
    log_function log;
};

// Creates the service; when the request has a description, opens the
// service again and sets it ("Config the service '%s' description failed!"
// when that fails, which still counts as installed). true once the service
// exists; false after "Open the service manager failed!" or "Open the
// service '%s' failed!" (the create failed, e.g. the service exists).
bool install_service(const installer_services& services, const install_request& request);

// Checks that services can be managed and that this one exists. false:
// "Open the service manager failed!" or "Open the service '%s' failed!" was
// written.
bool open_existing_service(const installer_services& services, const std::string& name);

// Waits until the service has settled; a stopped one is reported ("The
// service '%s' is stoped!"); a running or paused one is asked to stop and
// waited for again ("stop successful" when it ended stopped, else "stop
// failed"). false: the manager, the service or a query failed, the stop was
// refused, or a wait timed out (each with its message).
bool stop_service(const installer_services& services, const std::string& name);

// Polls `status` until the service is stopped, running or paused. The poll
// interval is the starting record's wait hint / 10, kept within 1 to 10
// seconds; the wait sleeps at least one interval. The time-out counts from
// the start of the wait: it is reached when a query shows the checkpoint
// not advanced and more than that query's wait hint has passed. false: a
// query failed ("Query the service '%s' failed!") or the time-out was
// reached ("Timeout waiting for the service '%s' to stop!").
bool wait_service_state(const installer_services& services, const std::string& name,
                        orin::platform::service_status& status);

}  // namespace orin::svcsetup
