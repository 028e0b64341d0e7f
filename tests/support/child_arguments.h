// The argument and environment vectors of a child program, built before
// fork so that the child only has to exec. The vectors point into the
// strings passed in, which must outlive them.
#pragma once

#include <string>
#include <vector>

namespace vyr_test {

struct child_arguments {
    std::vector<char*> argv;  // program, args..., null
    std::vector<char*> envp;  // extra entries first, then the test's environment, null
};

// `extra_env` entries ("NAME=value") come first: the first of two equal
// names is the one a program sees.
child_arguments arguments_of(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& extra_env);

}  // namespace vyr_test
