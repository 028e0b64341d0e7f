// Compiler of the grammar notation: turns a grammar text into a tree of
// grammar nodes by recursive descent, one routine per form of the notation.
//
// Notation in brief: rules `name = definition ;`; "|" separates
// alternatives, "," elements; "( )" groups, "[ ]" options, "{ }" repeats with
// optional counts before and after ("2{x}4"), "< >" one or more; literals in
// single or double quotes (no escapes), sets between backticks (ascending as
// signed bytes), ranges `'a'~'z'` or `0x80~0x10FFFF`, "." any character,
// "!" one character where the following terminal does not match.  Blanks
// and the comments "(* *)", "/* */" and "// ...\n" may stand between tokens.
#pragma once

#include <cstdint>

#include "grammar/grammar_node.h"

namespace orin::grammar {

// Groups, options, repeats and except forms nest at most this deep; a deeper
// element does not parse, which ends the grammar like any malformed rule.
constexpr int max_grammar_nesting = 128;

// Compiles text[0..length) into a `syntax` node holding the rules in
// definition order, or null when the first rule does not parse (or the text
// is null or empty).  The first rule that does not parse ends the grammar
// silently; compare the node's text_end with the text's end to notice it.
// The text must outlive the tree; the caller frees it with free_grammar_node.
grammar_node* compile_grammar(const char* text, std::uint64_t length);

}  // namespace orin::grammar
