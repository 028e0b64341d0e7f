// Runs a real program of the build as a child process for end-to-end tests:
// standard input from a byte string, standard output captured (standard
// error passes through to the test's own), in a chosen working folder.
#pragma once

#include <string>
#include <vector>

namespace vyr_test {

struct process_result {
    int exit_code = -1;    // the exit status, or -1 when a signal ended it
    int term_signal = 0;   // the signal that ended it, or 0
    std::string output;    // everything written to standard output
};

// Starts `program` with `args` (argv[1..]) in `working_dir`, writes `input`
// to its standard input and closes it, collects its standard output until
// it closes, and waits for it. `extra_env` entries ("NAME=value") are added
// to the test's environment. Fails the calling test (and answers exit code
// -1) when the child cannot be started.
process_result run_process(const std::string& program, const std::vector<std::string>& args,
                           const std::string& working_dir, const std::string& input,
                           const std::vector<std::string>& extra_env = {});

// A new empty folder under the system's temporary folder; the caller removes it.
std::string make_temp_folder();

}  // namespace vyr_test
