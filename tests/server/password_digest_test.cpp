/*
 * Pins the server's password digests: fixed texts for stored passwords and for runs of 'a' of
 * chosen lengths, and distinct well-formed texts for random passwords. It also tests the pieces
 * beneath them: padding to 64-byte blocks with pad bytes drawn from an mt19937, base64 output with
 * its '=' tails, and the digest-text check and comparison. Expected digests are literal texts, so
 * any change to the algorithm shows up here.
 */
#include "server/password_digest.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "tests/support/test_keys.h"

namespace {

using orin::server::digest128;
using orin::server::password_digest;

// Views a string's bytes as unsigned without copying; every caller passes a string that lives
// until the call returns.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The digests of stored users_list entries: these texts must never change,
// or every configured password stops working.
TEST(PasswordDigest, KeepsTheDigestsOfStoredPasswords) {
    struct stored {
        std::string password;
        const char* digest;
    };
    const stored cases[] = {
        {"", "8312284F331C276EEC2C981D7487E98D"},
        {"secret", "94D3AAB4849DA29F37B81CAFA3B06E79"},
        {"ann's secret", "EC0F449244BEF7911288000B690C82DE"},
        {"p@ss w0rd", "6AAA665F43373B5BBE4291F3BCC6D52A"},
    };
    // password_digest must give the stored text exactly, upper-case hex included.
    for (const stored& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(password_digest(c.password), c.digest);
    }
}

TEST(PasswordDigest, DifferentPasswordsGiveDifferentDigestTexts) {
    // A fixed seed makes the 60 passwords the same on every run, and the trace prints it for a
    // failing case.
    std::mt19937_64 rng(vyr_test::default_seed);
    SCOPED_TRACE(vyr_test::default_seed);
    std::set<std::string> passwords;
    std::set<std::string> digests;
    for (int i = 0; i < 60; ++i) {
        // Lengths are i % 90, that is 0 to 59 since i stays below 60; a repeated password is
        // skipped, so any repeated digest is a real collision.
        const std::string password = vyr_test::random_bytes(rng, static_cast<std::size_t>(i % 90));
        if (!passwords.insert(password).second) continue;
        const std::string digest = password_digest(password);
        EXPECT_TRUE(orin::server::is_digest_text(digest)) << digest;
        EXPECT_TRUE(digests.insert(digest).second);
    }
}

// The raw digest of no bytes is an empty text, unlike password_digest, which gives a 32-digit text
// for the empty password.
TEST(Digest128, EmptyInputHasTheEmptyDigest) { EXPECT_EQ(digest128({}), ""); }

TEST(Digest128, KeepsItsDigestsAcrossBlockBoundaries) {
    struct block_case {
        std::size_t length;
        const char* digest;
    };
    // 1 byte: 63 pad bytes; 63: one; 64: one block, no padding; 65: two
    // blocks after padding, then a second pass over their 32 result bytes.
    const block_case cases[] = {
        {1, "1007E10891B20CDC71C593B6A9B636CE"},  {63, "800114DB76FE6D8F800114DB76FE6D8F"},
        {64, "F6FF7954F6FF79540000000000000000"}, {65, "22B5E16A20BE993FFD52DBF247504E44"},
        {129, "7E050D718366580CE683F7223964CDBA"},
    };
    for (const block_case& c : cases) {
        SCOPED_TRACE(c.length);
        // Each input is c.length copies of 'a', so 64 and 65 straddle one block edge and 129
        // crosses two.
        EXPECT_EQ(digest128(bytes_of(std::string(c.length, 'a'))), c.digest);
    }
}

TEST(Digest128Pad, PadsToTheNextMultipleOf64) {
    // Bytes of 0x80 are negative as signed chars; for 65 or 100, for instance, the result must be
    // 128 bytes with the input unchanged in front.
    for (std::size_t length : {1u, 2u, 63u, 65u, 100u, 127u}) {
        SCOPED_TRACE(length);
        const std::string input(length, '\x80');
        const std::string padded = orin::server::digest128_pad(bytes_of(input));
        EXPECT_EQ(padded.size() % 64, 0u);
        EXPECT_LT(padded.size() - length, 64u);
        EXPECT_EQ(padded.substr(0, length), input);
    }
}

TEST(Digest128Pad, APadByteComesFromAnMt19937SeededWithTheSignedByte) {
    // One input byte 0xFF: the seed is 0xFFFFFFFF, the position a mod 1 is
    // 0, and the pad byte is the top byte of the second draw XOR 0xFF.
    std::mt19937 generator(0xFFFFFFFFu);
    // The first draw is discarded; only the second gives the pad byte.
    generator();
    const auto expected = static_cast<char>(static_cast<std::uint8_t>(generator() >> 24) ^ 0xFF);
    const std::string padded = orin::server::digest128_pad(bytes_of(std::string(1, '\xff')));
    ASSERT_EQ(padded.size(), 64u);
    // Index 1 is the first pad byte, right after the single input byte.
    EXPECT_EQ(padded[1], expected);
}

TEST(Base64, EncodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\x00\xfe", 3), "/wD+"},
    };
    for (const auto& [input, encoded] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(orin::server::base64_encode(bytes_of(input)), encoded);
    }
    // 32 bytes are 10 full groups of 3 with 2 left over, so 11 groups of 4 give 44 characters
    // ending in one '='; 31 bytes leave 1 over and end in '=='.
    EXPECT_EQ(orin::server::base64_encode(bytes_of(std::string(32, 'x'))).size(), 44u);
    EXPECT_EQ(orin::server::base64_encode(bytes_of(std::string(32, 'x'))).substr(42), "g=");
    EXPECT_EQ(orin::server::base64_encode(bytes_of(std::string(31, 'x'))).substr(42), "==");
}

TEST(DigestText, OnlyThirtyTwoUpperCaseHexDigitsAreADigest) {
    // Only exactly 32 characters of 0-9 and A-F pass: lower case, 31 or 33 digits, a 'G' and the
    // empty text all fail.
    const std::pair<const char*, bool> cases[] = {
        {"94D3AAB4849DA29F37B81CAFA3B06E79", true},
        {"943f096b5494396c2beb24902fde2d9d", false},
        {"943F096B5494396C2BEB24902FDE2D9", false},
        {"94D3AAB4849DA29F37B81CAFA3B06E79A", false},
        {"943F096B5494396C2BEB24902FDE2D9G", false},
        {"", false},
    };
    for (const auto& [text, is_digest] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(orin::server::is_digest_text(text), is_digest);
    }
}

TEST(DigestText, ComparesWholeTexts) {
    // Equal means same length and same bytes, case included; two empty texts are equal.
    EXPECT_TRUE(orin::server::digests_equal("ABC", "ABC"));
    EXPECT_FALSE(orin::server::digests_equal("ABC", "ABD"));
    EXPECT_FALSE(orin::server::digests_equal("ABC", "AB"));
    EXPECT_FALSE(orin::server::digests_equal("abc", "ABC"));
    EXPECT_TRUE(orin::server::digests_equal("", ""));
}

}  // namespace
