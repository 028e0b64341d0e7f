/*
 * Finds the executable's folder by reading the /proc/self/exe link, and changes the current folder
 * with chdir.
 */
#include "platform/process_path.h"

#include <unistd.h>

#include <climits>

namespace orin::platform {

std::string executable_folder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // A link that fills the whole buffer may have been cut short, so it is refused.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return std::string();
    const std::string whole(path, static_cast<std::size_t>(length));
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : whole.substr(0, slash);
}

bool change_current_folder(const std::string& folder) { return ::chdir(folder.c_str()) == 0; }

}  // namespace orin::platform
