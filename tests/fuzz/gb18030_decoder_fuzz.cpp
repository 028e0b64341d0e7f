// Feeds arbitrary bytes to the GB18030 console decoder, held in an
// exact-size buffer so that a read past the end is caught by the address
// sanitizer. Checks the decoder's contract: a character takes 1, 2 or 4 of
// the available bytes; a line converts whole or not at all, and a failed
// conversion stops at a character boundary inside the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console/gb18030_decoder.h"

namespace {

using orin::console::convert_gb18030_line;
using orin::console::gb18030_decoder;
using orin::console::gb18030_invalid;

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size == 0 ? 1 : size]);
    if (size != 0) std::memcpy(bytes.get(), data, size);

    std::size_t at = 0;
    std::size_t boundary = 0;  // bytes decoded before the first invalid character
    bool all_valid = true;
    while (at < size) {
        std::uint32_t code_point = 0xFFFFFFFF;
        const int used = gb18030_decoder(bytes.get() + at, size - at, code_point);
        if (used == gb18030_invalid) {
            check(code_point == 0);
            all_valid = false;
            boundary = at;
            break;
        }
        check(used == 1 || used == 2 || used == 4);
        check(static_cast<std::size_t>(used) <= size - at);
        at += static_cast<std::size_t>(used);
    }

    std::string utf8;
    std::size_t decoded_before_failure = 0;
    const bool converted =
        convert_gb18030_line(reinterpret_cast<const char*>(bytes.get()), size, utf8, decoded_before_failure);
    if (converted) {
        check(all_valid);
    } else {
        check(utf8.empty());
        check(decoded_before_failure <= size);
        if (!all_valid) check(decoded_before_failure <= boundary);
    }
    return 0;
}
