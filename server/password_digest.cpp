/*
 * Computes the stored password digest and checks digest texts. password_digest wraps the password
 * in fixed markers and salts, then passes the results through digest128 several times. digest128
 * pads its input to whole 64-byte blocks with digest128_pad and digests each block with
 * digest_block. digest_block turns every 32-bit word into a result word through halves_of and
 * result_word, and chains each block to the block before it through that block's first result
 * word. Results longer than one block are digested again until a single block gives 32 hex digits.
 */
#include "server/password_digest.h"

#include <array>
#include <cassert>
#include <random>

#include "core/le_codec.h"
#include "server/digest_format.h"

namespace orin::server {

namespace {

constexpr std::size_t block_bytes = 64;
constexpr std::size_t words_per_block = 16;
constexpr std::size_t result_bytes_per_block = 16;

// The view's bytes are read in place, so the text must outlive the span.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The sixteen 32-bit halves of y1..y8 for one word's seed: y1 is the first
// output of an mt19937_64 seeded with the seed, each next y the first
// output of one seeded with the y before it.
std::array<std::uint32_t, 16> halves_of(std::uint32_t seed) {
    // Even entries hold the low 32 bits of each y and odd entries the high 32 bits, so h[0], h[1]
    // come from y1.
    std::array<std::uint32_t, 16> h{};
    std::uint64_t y = seed;
    for (std::size_t m = 0; m < 8; ++m) {
        std::mt19937_64 generator(y);
        y = generator();
        h[2 * m] = static_cast<std::uint32_t>(y);
        h[2 * m + 1] = static_cast<std::uint32_t>(y >> 32);
    }
    return h;
}

std::uint32_t result_word(const std::array<std::uint32_t, 16>& h) {
    const auto& triples = digest_format::term_triples;
    // Each x(j) is the XOR of the three halves named by triple j. Every t uses six triples, so 24
    // triples are read in all.
    auto x = [&](std::size_t j) { return h[triples[j][0]] ^ h[triples[j][1]] ^ h[triples[j][2]]; };
    std::uint32_t t[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t j = 6 * i;
        t[i] = h[i] ^ ((x(j) & x(j + 1) & x(j + 2)) | x(j + 3) | x(j + 4) | x(j + 5));
    }
    return ((t[0] | t[1]) & t[2]) | t[3];
}

// Digests one 64-byte block; `chain` is R0 of the previous block (unused
// for block 0) and becomes this block's R0.
void digest_block(const std::uint8_t* block, bool first, std::uint32_t& chain, byte_buffer& out) {
    std::array<std::uint32_t, words_per_block> r{};
    // Word k is read little-endian at byte 4k. After block 0, each word is XORed with the previous
    // block's R0 before seeding.
    for (std::size_t k = 0; k < words_per_block; ++k) {
        const std::uint32_t word = decode_u32(block + 4 * k);
        r[k] = result_word(halves_of(first ? word : word ^ chain));
        // The new result is XORed into every earlier result except r[k-1]. For k = 3, r[3] goes
        // into r[0] and r[1] only; for k = 0 and k = 1 nothing changes.
        for (std::size_t j = 0; j + 1 < k; ++j) r[j] ^= r[k];
    }
    chain = r[0];
    // The top two bits of R0 (0 to 3) pick which word order writes the sixteen results, four bytes
    // each, to `out`.
    for (std::uint8_t index : digest_format::word_orders[r[0] >> 30]) put_u32(out, r[index]);
}

std::string upper_hex(const byte_buffer& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * bytes.size());
    for (std::uint8_t b : bytes) {
        // High nibble first, so byte 0x3A gives "3A".
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0xF]);
    }
    return text;
}

}  // namespace

std::string digest128_pad(std::span<const std::uint8_t> bytes) {
    const std::size_t n = bytes.size();
    assert(n != 0 && n % block_bytes != 0);
    std::string padded(bytes.begin(), bytes.end());
    // For n = 3 this gives pad = 61 and a 64-byte result. Because n is never a multiple of 64, pad
    // is always between 1 and 63.
    const std::size_t pad = block_bytes - n % block_bytes;
    for (std::size_t i = 0; i < pad; ++i) {
        // The seed is byte i taken as signed and widened: 0xFF seeds 0xFFFFFFFF.
        const auto seed = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(padded[i])));
        std::mt19937 generator(seed);
        const std::uint32_t a = generator();
        const std::uint32_t c = generator();
        // The top byte of the second output is XORed with an input byte that the first output
        // picks, a % n, which always lies in the original bytes.
        padded.push_back(static_cast<char>(static_cast<std::uint8_t>(c >> 24) ^
                                           static_cast<std::uint8_t>(padded[a % n])));
    }
    return padded;
}

std::string digest128(std::span<const std::uint8_t> bytes) {
    // No bytes gives empty text, not 32 digits.
    if (bytes.empty()) return std::string();
    std::string padded;
    if (bytes.size() % block_bytes != 0) {
        padded = digest128_pad(bytes);
        // From here `bytes` views `padded`, which lives until the function returns.
        bytes = bytes_of(padded);
    }
    const std::size_t blocks = bytes.size() / block_bytes;
    byte_buffer results;
    results.reserve(blocks * result_bytes_per_block);
    std::uint32_t chain = 0;
    for (std::size_t b = 0; b < blocks; ++b) digest_block(bytes.data() + b * block_bytes, b == 0, chain, results);
    if (blocks == 1) return upper_hex(results);
    // Each block yields 16 bytes, so the input shrinks fourfold per round. For example, 100 bytes
    // pad to 128, and the two blocks give 32 bytes. Those pad to one block and give 32 digits.
    return digest128(results);
}

std::string base64_encode(std::span<const std::uint8_t> bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes of a last short group count as zero. For example, "M" gives group 0x4D0000
        // and encodes as "TQ==".
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        text.push_back(alphabet[(group >> 18) & 63]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.push_back(left > 1 ? alphabet[(group >> 6) & 63] : '=');
        text.push_back(left > 2 ? alphabet[group & 63] : '=');
    }
    return text;
}

std::string password_digest(std::string_view password) {
    // x1 and x2 each contain a 32-digit digest text, so x2 is always longer than x0.
    const std::string x0 = digest_format::prefix_marker + std::string(password) + digest_format::suffix_marker;
    const std::string x1 = digest128(bytes_of(x0)) + std::string(digest_format::first_salt) + x0;
    const std::string x2 = x1 + std::string(digest_format::second_salt) + digest128(bytes_of(x1));
    const std::string x3 = digest128(bytes_of(x2));
    return digest128(bytes_of(base64_encode(bytes_of(x3))));
}

bool digests_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Every byte is compared without an early return, so the loop always runs a.size() times.
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

bool is_digest_text(std::string_view text) {
    if (text.size() != digest_text_length) return false;
    for (char c : text) {
        // Lower-case hex is refused, because password_digest only ever produces upper-case digits.
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

}  // namespace orin::server
