// vyr_svcsetup's whole run: read the command line, then install a service
// (-i), or stop and remove one (-u), or show the usage.
#pragma once

#include "svcsetup/service_installer.h"

namespace orin::svcsetup {

// Installs when "i"/"install" is given (it wins over "u"/"uninstall"), which
// needs a name ("n"/"name"), an executable path ("b"/"binpath") and a
// display name ("d"/"disname"), and takes a dependency ("dep") and a
// description ("desc"); "t"/"type" is accepted and changes nothing (the
// service always starts at boot). Removes when "u"/"uninstall" is given with
// a name: stops the service (whatever that answers), then deletes it once it
// has settled. Anything else, a missing option included, shows the usage.
// Answers 0 when a service was created or deleted, -1 otherwise.
int installer_main(int argc, const char* const* argv, const installer_services& services);

}  // namespace orin::svcsetup
