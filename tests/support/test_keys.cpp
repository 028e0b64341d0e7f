/*
 * Builds seeded random byte strings that are rich in edge bytes.
 */
#include "tests/support/test_keys.h"

namespace vyr_test {

std::string random_bytes(std::mt19937_64& rng, std::size_t length) {
    static constexpr unsigned char edge[] = {0x00, 0x7f, 0x80, 0xff};
    std::string out(length, '\0');
    for (auto& c : out) {
        const auto r = rng();
        // The low two bits choose the byte. A value of 0 (one draw in four) picks edge[bits 2..3];
        // any other value uses bits 8..15. For example, r = 0x1234 has low bits 0 and bits 2..3
        // equal to 1, which gives 0x7f.
        c = static_cast<char>((r & 3) == 0 ? edge[(r >> 2) & 3] : (r >> 8) & 0xff);
    }
    return out;
}

}  // namespace vyr_test
