/*
 * Builds the notation's punctuation strings once, during static initialisation, and hands out a
 * reference to that single shared set.
 */
#include "grammar/grammar_words.h"

namespace orin::grammar {
namespace {

xstr word(const char* text) {
    xstr result;
    result.assign(text);
    return result;
}

grammar_words make_words() {
    // The values follow the order of the struct's members, since aggregate initialisation assigns
    // them by position; reordering either side mismatches them.
    return grammar_words{
        word("'"),  word("\""), word("`"),  word("("),  word(")"),  word("["),
        word("]"),  word("{"),  word("}"),  word("<"),  word(">"),  word("="),
        word(";"),  word(","),  word("|"),  word("!"),  word("~"),  word("."),
        word("(*"), word("*)"), word("/*"), word("*/"), word("//"), word("\n"),
        word("0x"), word("0X"), word("0"),
    };
}

// Built by static initialisation, before main.
const grammar_words startup_words = make_words();

}  // namespace

// Answers a reference to the one shared instance.
const grammar_words& punctuation() { return startup_words; }

}  // namespace orin::grammar
