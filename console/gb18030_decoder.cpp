/*
 * Decodes GB18030 bytes to code points and writes them as UTF-8. Two-byte sequences are looked up
 * in a table that is filled once from the C library's converter and then overwritten with fixed
 * entries. Four-byte sequences become one linear number, which is mapped through two ranges: the
 * first uses a table of its run with listed code points skipped, the second a plain offset.
 * gb18030_decoder reads one character, put_utf8 writes it, and convert_gb18030_line loops over a
 * line, clearing its output at the first failure.
 */
#include "console/gb18030_decoder.h"

#include <array>

#include "platform/gb18030_iconv.h"

namespace orin::console {

namespace {

constexpr unsigned lead_first = 0x81;
constexpr unsigned lead_last = 0xFE;
constexpr unsigned trail_first = 0x40;
constexpr unsigned trail_last = 0xFE;
constexpr unsigned trail_gap = 0x7F;  // never a trail byte
constexpr std::size_t trail_count = trail_last - trail_first + 1;  // 191
// The two-byte table has 126 rows of 191 slots, indexed (lead - 0x81) * 191 + (trail - 0x40); the
// 0x7F slot of each row stays 0.
constexpr std::size_t lead_count = lead_last - lead_first + 1;     // 126

// Four-byte sequences as one linear number: lead 0x81..0xFE, then
// 0x30..0x39, 0x81..0xFE, 0x30..0x39 (fourth byte fastest).
constexpr std::uint32_t linear_of(unsigned b0, unsigned b1, unsigned b2, unsigned b3) {
    // Each fourth-byte step adds 1, each third-byte step 10, each second-byte step 1260 and each
    // lead step 12600; 81 30 81 30 is 0.
    return (((b0 - 0x81) * 10 + (b1 - 0x30)) * 126 + (b2 - 0x81)) * 10 + (b3 - 0x30);
}

constexpr std::uint32_t cjk_a_first_seq = linear_of(0x81, 0x39, 0xEE, 0x39);
constexpr std::uint32_t cjk_a_last_seq = linear_of(0x82, 0x35, 0x87, 0x38);
constexpr std::uint32_t cjk_a_first_cp = 0x3400;
constexpr std::uint32_t cjk_a_last_cp = 0x4DB5;
constexpr std::uint32_t cjk_b_first_seq = linear_of(0x95, 0x32, 0x82, 0x36);
constexpr std::uint32_t cjk_b_last_seq = linear_of(0x98, 0x35, 0xF3, 0x36);
constexpr std::uint32_t cjk_b_first_cp = 0x20000;

// Code points of U+3400..U+4DB5 that the first run leaves out (the two-byte
// table holds them); ascending.
constexpr std::array<std::uint32_t, 52> cjk_a_left_out = {
    0x3447, 0x3473, 0x359E, 0x360E, 0x361A, 0x3918, 0x396E, 0x39CF, 0x39D0, 0x39DF, 0x3A73,
    0x3B4E, 0x3C6E, 0x3CE0, 0x4056, 0x415F, 0x4337, 0x43AC, 0x43B1, 0x43DD, 0x44D6, 0x464C,
    0x4661, 0x4723, 0x4729, 0x477C, 0x478D, 0x4947, 0x497A, 0x497D, 0x4982, 0x4983, 0x4985,
    0x4986, 0x499B, 0x499F, 0x49B6, 0x49B7, 0x4C77, 0x4C9F, 0x4CA0, 0x4CA1, 0x4CA2, 0x4CA3,
    0x4D13, 0x4D14, 0x4D15, 0x4D16, 0x4D17, 0x4D18, 0x4D19, 0x4DAE};

// 6530 sequences in the run match the 6582 code points from U+3400 to U+4DB5 less the 52 left out,
// so fill_cjk_a_run fills cjk_a_ exactly.
static_assert(cjk_a_last_seq - cjk_a_first_seq + 1 ==
              cjk_a_last_cp - cjk_a_first_cp + 1 - cjk_a_left_out.size());

struct pair_entry {
    std::uint16_t pair;  // lead << 8 | trail
    std::uint32_t code_point;
};

// Entries that hold whatever the C library's table says.
constexpr pair_entry fixed_pairs[] = {
    {0x8140, 0x4E02}, {0xA1A1, 0x3000}, {0xA1A2, 0x3001}, {0xA3A1, 0xFF01}, {0xA3B0, 0xFF10},
    {0xA8A2, 0x00E1}, {0xB0A1, 0x554A}, {0xD6D0, 0x4E2D}, {0xAAA1, 0xE000}, {0xA140, 0xE4C6},
    {0xFEA1, 0xE468}, {0xFEFE, 0xE4C5}, {0xA1A4, 0x30FB}, {0xA2E3, 0xE76C}, {0xA8BC, 0xE7C7},
    {0xA8BF, 0xE7C8}, {0xA9C9, 0},
};

class gb18030_tables {
public:
    // The order matters: apply_fixed_pairs must follow the bulk fill so its entries overwrite the
    // converter's values.
    gb18030_tables() {
        fill_two_byte_bulk();
        apply_fixed_pairs();
        fill_cjk_a_run();
    }

    std::uint32_t pair(unsigned lead, unsigned trail) const {
        // No bounds check; the decoder only calls this with a lead of 0x81..0xFE and a trail of
        // 0x40..0xFE.
        return two_byte_[(lead - lead_first) * trail_count + (trail - trail_first)];
    }

    std::uint32_t four(std::uint32_t linear) const {
        // 0 means no mapping, and the decoder treats it as an invalid sequence.
        if (linear >= cjk_a_first_seq && linear <= cjk_a_last_seq) return cjk_a_[linear - cjk_a_first_seq];
        if (linear >= cjk_b_first_seq && linear <= cjk_b_last_seq) return cjk_b_first_cp + (linear - cjk_b_first_seq);
        return 0;
    }

private:
    std::uint32_t& slot(unsigned lead, unsigned trail) {
        return two_byte_[(lead - lead_first) * trail_count + (trail - trail_first)];
    }

    void fill_two_byte_bulk() {
        platform::gb18030_iconv converter;
        for (unsigned lead = lead_first; lead <= lead_last; ++lead) {
            for (unsigned trail = trail_first; trail <= trail_last; ++trail) {
                if (trail == trail_gap) continue;
                const unsigned char bytes[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
                // Each slot takes whatever code_point holds after decode_one, starting from 0;
                // decode_one's answer is not checked.
                std::uint32_t code_point = 0;
                converter.decode_one(bytes, 2, code_point);
                slot(lead, trail) = code_point;
            }
        }
    }

    void apply_fixed_pairs() {
        for (const pair_entry& entry : fixed_pairs) slot(entry.pair >> 8, entry.pair & 0xFF) = entry.code_point;
        // Row 0xA9, trails 0x89..0x95, gets the 13 consecutive code points 0xE7E7..0xE7F3.
        for (unsigned trail = 0x89; trail <= 0x95; ++trail) slot(0xA9, trail) = 0xE7E7 + (trail - 0x89);
        std::uint32_t code_point = 0xE815;
        // Row 0xFE, trails 0x50..0xA0 without 0x7F, is numbered consecutively from 0xE815; the 80
        // slots end at 0xE864.
        for (unsigned trail = 0x50; trail <= 0xA0; ++trail) {
            if (trail != trail_gap) slot(0xFE, trail) = code_point++;
        }
    }

    void fill_cjk_a_run() {
        std::size_t next = 0;
        std::size_t skip = 0;
        // One index into the ascending left-out list is enough, because code points are walked in
        // ascending order.
        for (std::uint32_t cp = cjk_a_first_cp; cp <= cjk_a_last_cp; ++cp) {
            if (skip < cjk_a_left_out.size() && cjk_a_left_out[skip] == cp) {
                ++skip;
                continue;
            }
            cjk_a_[next++] = cp;
        }
    }

    std::array<std::uint32_t, lead_count * trail_count> two_byte_{};
    std::array<std::uint32_t, cjk_a_last_seq - cjk_a_first_seq + 1> cjk_a_{};
};

const gb18030_tables& tables() {
    // Built on the first call; C++ makes this static's initialization happen once even when
    // threads race to it.
    static const gb18030_tables built;
    return built;
}

bool in_range(unsigned byte, unsigned first, unsigned last) { return byte >= first && byte <= last; }

}  // namespace

int gb18030_decoder(const unsigned char* bytes, std::size_t available, std::uint32_t& code_point) {
    code_point = 0;
    if (available == 0) return gb18030_invalid;
    const unsigned b0 = bytes[0];
    // NUL is rejected as well as 0x80 and 0xFF, so a zero byte ends a conversion as a failure.
    // Every remaining byte of 0x80 or above is a lead byte from 0x81 to 0xFE, which the table
    // lookups need.
    if (b0 == 0 || b0 == 0x80 || b0 == 0xFF) return gb18030_invalid;
    if (b0 < 0x80) {
        code_point = b0;
        return 1;
    }
    if (available < 2) return gb18030_invalid;
    const unsigned b1 = bytes[1];
    // A second byte of 0x40..0xFE selects the two-byte form; only 0x30..0x39 can go on to the
    // four-byte form.
    if (in_range(b1, trail_first, trail_last)) {
        if (b1 == trail_gap) return gb18030_invalid;
        const std::uint32_t found = tables().pair(b0, b1);
        if (found == 0) return gb18030_invalid;
        code_point = found;
        return 2;
    }
    // Ranges are checked before lengths, so 81 39 with only two bytes available fails here.
    if (!in_range(b1, 0x30, 0x39) || available < 3) return gb18030_invalid;
    const unsigned b2 = bytes[2];
    if (!in_range(b2, 0x81, 0xFE) || available < 4) return gb18030_invalid;
    const unsigned b3 = bytes[3];
    if (!in_range(b3, 0x30, 0x39)) return gb18030_invalid;
    const std::uint32_t found = tables().four(linear_of(b0, b1, b2, b3));
    if (found == 0) return gb18030_invalid;
    code_point = found;
    return 4;
}

bool put_utf8(std::string& out, std::uint32_t code_point) {
    if (code_point <= 0x7F) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point <= 0x7FF) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point <= 0xFFFF) {
        // U+4E2D gives E4 B8 AD: 0x4E2D >> 12 is 4, (0x4E2D >> 6) & 0x3F is 0x38, and 0x4E2D &
        // 0x3F is 0x2D.
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        return false;
    }
    return true;
}

bool convert_gb18030_line(const char* line, std::size_t length, std::string& utf8,
                          std::size_t& decoded_before_failure) {
    utf8.clear();
    decoded_before_failure = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    // The guard keeps length * 4 from exceeding max_size; past it the string simply grows as
    // needed.
    if (length <= utf8.max_size() / 4) utf8.reserve(length * 4);  // a character never grows past 4 bytes
    std::size_t at = 0;
    while (at < length) {
        std::uint32_t code_point = 0;
        const int consumed = gb18030_decoder(bytes + at, length - at, code_point);
        if (consumed == gb18030_invalid || !put_utf8(utf8, code_point)) {
            utf8.clear();
            utf8.shrink_to_fit();
            // The offset of the failing character: "ab" followed by an undecodable byte reports 2,
            // and a failure at the first byte reports 0.
            decoded_before_failure = at;
            return false;
        }
        at += static_cast<std::size_t>(consumed);
    }
    // Gives back the unused part of the four-times reservation.
    utf8.shrink_to_fit();
    return true;
}

}  // namespace orin::console
