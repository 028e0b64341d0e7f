// vyr_svcsetup: installs a program as a system service, or stops and removes
// a service, through systemd. VYR_UNIT_DIR and VYR_SYSTEMCTL name the unit
// folder and the systemctl program when they are not the system's own.
#include "logkit/logkit.h"
#include "platform/service_manager.h"
#include "svcsetup/installer_main.h"
#include "svcsetup/wait_clock.h"

int main(int argc, char** argv) {
    auto manager = orin::platform::systemd_service_manager::from_environment();
    orin::svcsetup::monotonic_wait_clock clock;
    const orin::svcsetup::installer_services services{manager, clock, &log_info};
    return orin::svcsetup::installer_main(argc, argv, services);
}
