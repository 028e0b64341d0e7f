// The operation words of set and del: which bytes decide, and which words
// select nothing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/del/del_word.h"
#include "engine/set/set_word.h"

namespace orin::db::nosql::nosql_db {
namespace {

struct set_case {
    std::string_view text;
    set_word word;
};

TEST(SetWord, FirstByteLengthAndFixedBytesDecide) {
    const set_case cases[] = {
        {"all", set_word::all}, {"a", set_word::all}, {"abcdefgh", set_word::all},
        {"eq", set_word::eq}, {"e", set_word::eq}, {"equal", set_word::eq},
        {"first", set_word::first}, {"fxxxx", set_word::first}, {"first_k", set_word::first_k},
        {"f", set_word::none}, {"firsts", set_word::none}, {"first_kk", set_word::none},
        {"gt", set_word::gt}, {"got", set_word::gt}, {"ge", set_word::ge}, {"g", set_word::ge},
        {"gtx", set_word::ge},
        {"lt", set_word::lt}, {"le", set_word::le}, {"lx", set_word::le},
        {"last", set_word::last}, {"lazy", set_word::last},
        {"ltgt", set_word::ltgt}, {"ltxt", set_word::ltgt}, {"ltge", set_word::ltge},
        {"legt", set_word::legt}, {"lege", set_word::lege}, {"lexx", set_word::lege},
        {"lxyz", set_word::none}, {"last_k", set_word::last_k},
        {"l", set_word::none}, {"lst", set_word::none}, {"lasts", set_word::none},
        {"min", set_word::min}, {"mxn", set_word::min}, {"max", set_word::max}, {"mxx", set_word::max},
        {"min_k", set_word::min_k}, {"max_k", set_word::max_k}, {"mi", set_word::none},
        {"maxi", set_word::none},
        {"nth", set_word::nth}, {"nt", set_word::none}, {"ntht", set_word::none},
        {"range", set_word::range}, {"rank", set_word::range}, {"r", set_word::range},
        {"val", set_word::val}, {"v", set_word::val}, {"va", set_word::val},
        {"value", set_word::value}, {"valu", set_word::value}, {"value_of", set_word::value},
        {"count", set_word::none}, {"contain", set_word::none}, {"idx_of", set_word::none},
        {"ptr_at", set_word::none}, {"ucontain", set_word::none}, {"ALL", set_word::none},
        {"Eq", set_word::none}, {"", set_word::none},
    };
    for (const set_case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // The reader gets a pointer and a length, so a word is never read up to a NUL; for "" the
        // pointer is valid but the length is zero, and the answer must be none.
        EXPECT_EQ(read_set_word(c.text.data(), c.text.size()), c.word);
    }
}

// A null pointer with a length of zero is accepted and reads as none, just like the empty string
// in the table above.
TEST(SetWord, ReadsNothingOfAnEmptyWord) { EXPECT_EQ(read_set_word(nullptr, 0), set_word::none); }

// A del word and the variant it should select; none marks a word that selects nothing.
struct del_case {
    std::string_view text;
    del_word word;
};

// The del table matches set for most words, with some differences shown by the cases. "abc"
// selects all, and "fir" is none where any five-byte f word is first for set. ptr ("p_any" too)
// exists only here. val and value, and the single letters b, d and s, select nothing.
TEST(DelWord, FirstByteLengthAndFixedBytesDecide) {
    const del_case cases[] = {
        {"all", del_word::all}, {"a", del_word::all}, {"abc", del_word::all},
        {"eq", del_word::eq}, {"e", del_word::eq},
        {"first", del_word::first}, {"first_k", del_word::first_k}, {"fir", del_word::none},
        {"firsts", del_word::none},
        {"gt", del_word::gt}, {"got", del_word::gt}, {"gxt", del_word::gt},
        {"ge", del_word::ge}, {"g", del_word::ge}, {"gtx", del_word::ge},
        {"lt", del_word::lt}, {"le", del_word::le}, {"lx", del_word::le},
        {"l", del_word::none}, {"lst", del_word::none}, {"lasts", del_word::none},
        {"last", del_word::last}, {"lazy", del_word::last},
        {"ltgt", del_word::ltgt}, {"ltxt", del_word::ltgt}, {"ltge", del_word::ltge},
        {"legt", del_word::legt}, {"lege", del_word::lege}, {"lexx", del_word::lege},
        {"lxyz", del_word::none}, {"last_k", del_word::last_k},
        {"min", del_word::min}, {"mxn", del_word::min}, {"max", del_word::max}, {"mxx", del_word::max},
        {"min_k", del_word::min_k}, {"max_k", del_word::max_k}, {"mi", del_word::none},
        {"nth", del_word::nth}, {"nt", del_word::none},
        {"ptr", del_word::ptr}, {"p_any", del_word::ptr},
        {"range", del_word::range},
        {"xyz", del_word::none}, {"b", del_word::none}, {"d", del_word::none}, {"s", del_word::none},
        {"val", del_word::none}, {"value", del_word::none}, {"idx", del_word::none},
        {"All", del_word::none}, {"", del_word::none},
    };
    for (const del_case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // The word goes in on the trace so that a failing row names the word that failed.
        EXPECT_EQ(read_del_word(c.text.data(), c.text.size()), c.word);
    }
}

// As for set, a null pointer with length zero reads as none.
TEST(DelWord, ReadsNothingOfAnEmptyWord) { EXPECT_EQ(read_del_word(nullptr, 0), del_word::none); }

}  // namespace
}  // namespace orin::db::nosql::nosql_db
