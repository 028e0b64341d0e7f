// The installer's usage text, byte for byte, as the tests expect it: the
// title, four line ends, then one line per option with a 32-wide name column.
#pragma once

#include <string_view>

namespace vyr_test {

inline constexpr std::string_view installer_usage =
    "install/uninstall a executable file as a windows servic.\n"
    "\n"
    "\n"
    "\n"
    "  -u, --uninstall               uninstall a service by name.\n"
    "  -i, --install                 install as service\n"
    "  -n, --name                    service name.\n"
    "  -b, --binpath                 service execute file path.\n"
    "  -t, --type                    start type: auto.\n"
    "  -d, --disname                 service display name.\n"
    "  --dep                         depend service name.\n"
    "  --desc                        service description.\n";

}  // namespace vyr_test
