// The texts systemd_service_manager exchanges with systemd: the unit file it
// writes for a service, the description line it adds later, and the status
// that `systemctl show` prints. Pure functions; thread-safe.
//
// Unit file of a service (an "X-Description=" line follows "Description="
// once a description is set; After= and Requires= only with a dependency):
//   [Unit]
//   Description=<display name>
//   After=<dependency unit>
//   Requires=<dependency unit>
//
//   [Service]
//   Type=notify
//   ExecStart=<program, quoted> <arguments>
//   Restart=no
//
//   [Install]
//   WantedBy=multi-user.target
#pragma once

#include <string>
#include <string_view>

#include "platform/service_manager.h"

namespace orin::platform {

// The unit file text of `definition` (requires: its texts passed the checks
// of service_manager.h).
std::string unit_file_text(const service_definition& definition);

// One word of an ExecStart= line. A word of plain characters (letters,
// digits and "-_./:=,+@") stays bare unless `always_quote`; any other word
// is put in double quotes with "\" and '"' escaped by a backslash, and "$"
// and "%" doubled, so systemd reads back exactly the given bytes and never
// expands a variable or a specifier in it.
std::string exec_word(std::string_view word, bool always_quote);

// The unit a dependency names: the name itself when it ends in a unit type
// suffix (".service", ".target", ".socket", ...), else the name + ".service".
std::string dependency_unit(std::string_view dependency);

// `unit_text` with its "X-Description=" line set to `description` (added
// after the "Description=" line, or replacing an existing one) in `out`.
// false: the text has no "Description=" line; `out` is unchanged then.
bool with_description(std::string_view unit_text, std::string_view description,
                      std::string& out);

// The status in the "ActiveState=" and "StatusText=" lines of `systemctl
// show` output; checkpoint 0, and pending states carry `pending_hint_ms` as
// their wait hint. false: no ActiveState line or a state this mapping does
// not know; `status` is unchanged then.
bool parse_show_output(std::string_view output, std::uint32_t pending_hint_ms,
                       service_status& status);

}  // namespace orin::platform
