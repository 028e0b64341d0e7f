// A stand-in for systemctl in a fresh temporary folder, for tests that run
// the systemd service manager without systemd and without root. The folder
// holds the script "systemctl", the unit folder "units", and the files the
// script reads and writes:
//   calls        each run appends its arguments as one line
//   states       "show" answers the first line as ActiveState (and drops it
//                while more lines follow, so the last one repeats)
//   status_text  "show" answers it as StatusText
//   fail-<verb>  while it exists, runs with that first argument exit 1
// Not copyable; the folder is removed with the object.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace vyr_test {

class systemctl_standin {
public:
    systemctl_standin() : folder_(make_temp_folder()) {
        std::filesystem::create_directory(unit_folder());
        std::ofstream(systemctl()) << script;
        std::filesystem::permissions(systemctl(), std::filesystem::perms::owner_all);
        set_states({"inactive"});
    }
    ~systemctl_standin() { std::filesystem::remove_all(folder_); }
    systemctl_standin(const systemctl_standin&) = delete;
    systemctl_standin& operator=(const systemctl_standin&) = delete;

    const std::string& folder() const { return folder_; }
    std::string unit_folder() const { return folder_ + "/units"; }
    std::string systemctl() const { return folder_ + "/systemctl"; }
    std::string unit_path(const std::string& name) const { return unit_folder() + "/" + name + ".service"; }
    // The environment that points the installer at this stand-in.
    std::vector<std::string> environment() const {
        return {"VYR_UNIT_DIR=" + unit_folder(), "VYR_SYSTEMCTL=" + systemctl()};
    }

    void set_states(const std::vector<std::string>& states) const {
        std::ofstream out(folder_ + "/states", std::ios::trunc);
        for (const std::string& state : states) out << state << "\n";
    }
    void set_status_text(const std::string& text) const { std::ofstream(folder_ + "/status_text") << text; }
    void fail(const std::string& verb) const { std::ofstream(folder_ + "/fail-" + verb); }

    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        std::ifstream in(folder_ + "/calls");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The unit file's text, or "" when there is none.
    std::string unit_file(const std::string& name) const {
        std::ifstream in(unit_path(name));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static constexpr const char* script = R"sh(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$*" >> "$dir/calls"
[ -e "$dir/fail-$1" ] && exit 1
if [ "$1" = show ]; then
  echo "ActiveState=$(head -n 1 "$dir/states")"
  if [ "$(wc -l < "$dir/states")" -gt 1 ]; then
    tail -n +2 "$dir/states" > "$dir/states.rest" && mv "$dir/states.rest" "$dir/states"
  fi
  echo "StatusText=$(cat "$dir/status_text" 2>/dev/null)"
fi
exit 0
)sh";

    std::string folder_;
};

}  // namespace vyr_test
