// The installer's options as the usage text lists them: a registry of
// entries {short name, long name, help} in registration order under a title.
// The registry only serves the usage text; the command-line lookups ask the
// parse result directly, so an option missing here still parses.
// Value types; not thread-safe.
#pragma once

#include <string>
#include <vector>

#include "svcsetup/installer_log.h"

namespace orin::svcsetup {

struct option_entry {
    std::string short_name;  // may be empty
    std::string long_name;   // may be empty when short_name is not
    std::string help;
};

struct option_registry {
    std::string title;                  // the usage text's first line
    std::vector<option_entry> entries;  // in registration order
};

// Appends a copy of `entry` unless a non-empty long name or short name of it
// is taken: then prints (printf) "exists same long name.\n" or "exists same
// short name.\n" for the first entry that collides, and answers false.
bool option_registry_add(option_registry& registry, const option_entry& entry);

// The title, four line ends, then per entry: the name column ("  -s, --long",
// "  -s" or "  --long") padded with blanks or cut to 32 characters, the help
// and a line end.
std::string option_usage_text(const option_registry& registry);

// Registers the installer's eight options and writes the usage text through
// `log` as one line ("%.*s\n").
void build_option_table(log_function log);

}  // namespace orin::svcsetup
