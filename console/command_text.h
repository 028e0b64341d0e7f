// The command text of a typed console line: lines typed on a GB18030
// terminal are converted to UTF-8, others pass through unchanged. Shared by
// the consoles that read command lines (vyr_local, vyr_client).
// Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace orin::console {

// Fills `text` with the command text of `line`. When `gb18030_input` is set
// the line is converted; a line that fails at a later character gives the
// empty text (which the engine refuses, so the failure is shown).
// false: nothing is to be executed (the line's first character cannot be
// decoded).
bool command_text_of(std::string_view line, bool gb18030_input, std::string& text);

}  // namespace orin::console
