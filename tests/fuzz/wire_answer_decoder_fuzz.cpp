// Decodes arbitrary bytes as the payload of an ok answer. The decoder must
// never read past the payload (an exact-size copy, so the address sanitizer
// sees any such read) and must refuse whatever it cannot take whole; an
// answer it accepts must encode back to exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

#include "core/le_codec.h"
#include "core/result_set.h"
#include "wire/frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<std::uint8_t[]> payload(new std::uint8_t[size]);
    if (size > 0) std::memcpy(payload.get(), data, size);
    orin::result_set decoded;
    const std::span<const std::uint8_t> bytes(payload.get(), size);
    if (!orin::wire::decode_ok_answer(bytes, decoded).ok()) {
        if (decoded.count != 0) std::abort();
        return 0;
    }
    orin::byte_buffer again;
    if (!orin::wire::put_ok_answer(again, decoded)) std::abort();
    if (again.size() != size + 4 || std::memcmp(again.data() + 4, payload.get(), size) != 0) std::abort();
    return 0;
}
