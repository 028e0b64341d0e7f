#include "console/command_text.h"

#include <cstddef>

#include "console/gb18030_decoder.h"

namespace orin::console {

bool command_text_of(std::string_view line, bool gb18030_input, std::string& text) {
    if (!gb18030_input) {
        text.assign(line);
        return true;
    }
    std::size_t decoded = 0;
    if (convert_gb18030_line(line.data(), line.size(), text, decoded)) return true;
    // Part of the line decoded: run the empty command, which the engine
    // refuses, so that the failure line is printed.
    text.clear();
    return decoded > 0;
}

}  // namespace orin::console
