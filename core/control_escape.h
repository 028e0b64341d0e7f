// Text that came from outside (a path, a command line, a name) made safe to
// echo to a console or a log: a terminal must never receive control bytes
// it would act on (escape sequences, bells, carriage returns).
#pragma once

#include <string>
#include <string_view>

namespace orin {

// A copy of text in which every control byte (0x00 to 0x1f, and 0x7f) is
// written as "\x" and two lower-case hexadecimal digits; every other byte,
// UTF-8 sequences included, stays as it is. Throws std::bad_alloc.
std::string escape_control_bytes(std::string_view text);

}  // namespace orin
