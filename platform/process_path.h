// Where the running program lives, and the process's current folder.
// Thread-safe, but changing the current folder affects every thread.
#pragma once

#include <string>

namespace orin::platform {

// The folder of the running executable, from the process's own record of
// its executable (not from argv[0], which the starter chooses). Empty when
// the system does not tell.
std::string executable_folder();

// Makes `folder` the current folder. false on failure (errno set).
bool change_current_folder(const std::string& folder);

}  // namespace orin::platform
