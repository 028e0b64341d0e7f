/*
 * Checks recognise_get_word, which takes a word as a pointer and a byte count and answers the
 * get_op it names, or get_op::none. One table drives the main test: the system's own words with
 * their ops, then other words the test expects to land on those same ops, then words expected to
 * name no op. The last group includes empty text and words that differ from a system word only in
 * case. The second test passes a prefix of a longer text, to show that the count alone bounds the
 * word, and also passes a null pointer with count zero.
 */
#include "engine/get/get_word.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orin::db::nosql::nosql_db {
namespace {

// One expectation: the bytes of a word and the op recognise_get_word must answer for them. Because
// string_view carries its own length, the empty word is a real case.
struct word_case {
    std::string_view word;
    get_op op;
};

// The system's own words, then other words of the same shapes, then words of
// no shape.
const word_case cases[] = {
    {"all", get_op::all},           {"count", get_op::count},         {"con_type", get_op::kind_name},
    {"contain", get_op::contain},   {"eq", get_op::eq},               {"first", get_op::first},
    {"first_k", get_op::first_k},   {"gt", get_op::gt},               {"ge", get_op::ge},
    {"idx", get_op::idx},           {"kty_name", get_op::key_type_name}, {"key_type", get_op::key_type_name},
    {"lt", get_op::lt},             {"le", get_op::le},               {"last", get_op::last},
    {"ltgt", get_op::ltgt},         {"ltge", get_op::ltge},           {"legt", get_op::legt},
    {"lege", get_op::lege},         {"last_k", get_op::last_k},       {"min", get_op::min},
    {"max", get_op::max},           {"min_k", get_op::min_k},         {"max_k", get_op::max_k},
    {"nth", get_op::nth},           {"ptr", get_op::ptr},             {"ptr_p", get_op::ptr_p},
    {"ptr_n", get_op::ptr_n},       {"rank", get_op::rank},           {"range", get_op::range},
    {"ucontain", get_op::ucontain}, {"vty_name", get_op::value_type_name}, {"value", get_op::value},
    {"val", get_op::val},

    {"a", get_op::all},             {"any", get_op::all},             {"coins", get_op::count},
    {"ctype", get_op::count},       {"conta", get_op::count},         {"contains", get_op::kind_name},
    {"c", get_op::contain},         {"cont", get_op::contain},        {"e", get_op::eq},
    {"fires", get_op::first},       {"fifteen", get_op::first_k},     {"great", get_op::gt},
    {"git", get_op::gt},            {"g", get_op::ge},                {"gte", get_op::ge},
    {"gx", get_op::ge},             {"idx_of", get_op::idx},          {"i", get_op::idx},
    {"k", get_op::key_type_name},   {"la", get_op::le},               {"ll", get_op::le},
    {"lazy", get_op::last},         {"man", get_op::min},             {"mix", get_op::max},
    {"mznzz", get_op::min_k},       {"mazzz", get_op::max_k},         {"r", get_op::range},
    {"ranks", get_op::range},       {"u", get_op::ucontain},          {"vale", get_op::value},
    {"vl", get_op::val},            {"vzzzzzze", get_op::value_type_name},

    {"", get_op::none},             {"GT", get_op::none},             {"Value", get_op::none},
    {"firsts", get_op::none},       {"f", get_op::none},              {"lxgt", get_op::none},
    {"l", get_op::none},            {"lte", get_op::none},            {"m", get_op::none},
    {"maxk", get_op::none},         {"n", get_op::none},              {"nths", get_op::none},
    {"ptr_x", get_op::none},        {"ptr_at", get_op::none},         {"ptr_of", get_op::none},
    {"ptr_next", get_op::none},     {"ptr_prev", get_op::none},       {"p", get_op::none},
    {"value_of", get_op::none},     {"v", get_op::none},              {"vx", get_op::none},
    {"xyz", get_op::none},          {"1", get_op::none},              {"del", get_op::none},
};

// Each case is checked with EXPECT_EQ, not ASSERT, so one wrong word is reported and the loop goes
// on to the rest.
TEST(GetWord, RecognisedByFirstByteLengthAndAtMostTwoMoreBytes) {
    for (const word_case& c : cases) {
        // Names the word in gtest's failure output; the std::string is built only for the trace
        // message.
        SCOPED_TRACE(std::string(c.word));
        // data() and size() are passed separately, so the function is given exactly the case's
        // bytes and is not pointed at the literal's terminator.
        EXPECT_EQ(recognise_get_word(c.word.data(), c.word.size()), c.op);
    }
}

TEST(GetWord, ReadsOnlyTheWordsOwnBytes) {
    // The word is "lt" inside a longer command text: the bytes after it do
    // not change its length or its last byte.
    const std::string_view command = "ltge 1 2";
    // Length 2 over "ltge 1 2" must answer lt, not ltge, because the bytes from index 2 on lie
    // outside the word.
    EXPECT_EQ(recognise_get_word(command.data(), 2), get_op::lt);
    // The same pointer with length 4 answers ltge, so the result follows the given length, not
    // where a space or terminator falls.
    EXPECT_EQ(recognise_get_word(command.data(), 4), get_op::ltge);
    // Null with length zero answers none, so an empty word never needs a readable pointer.
    EXPECT_EQ(recognise_get_word(nullptr, 0), get_op::none);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
