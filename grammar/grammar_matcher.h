// Matcher of compiled, linked grammars: top-down, ordered choice, greedy
// repetition, no backtracking into an element once it matched (a parsing
// expression grammar).  Answers a token tree (token.h) or null.
//
// Tokens: terminals are kind 1; a rule reference answers a token of kind
// rule id + 2 spanning its whole match; sequences, groups, options and
// repetitions are anonymous and flattened into their parent, and a structure
// holding exactly one token answers that token itself.
//
// While matching, every failing terminal raises one process-wide furthest
// failure position; reset it before a match and read it after a failed one.
// Hence only one match may run in a process at a time.
#pragma once

#include <cstdint>

#include "grammar/grammar_node.h"
#include "grammar/rule_table.h"
#include "grammar/token.h"

namespace orin::grammar {

// Nested matcher calls deeper than this fail at the position where the limit
// is reached (raising the furthest failure position there), so no grammar or
// input can exhaust the call stack.
constexpr int max_match_depth = 1024;

// Matches `node` at `pos`, reading at most *remaining bytes (never changed).
// The caller owns the answered token and frees it with free_token; the input
// must outlive it.  The start rule answers the longest prefix it accepts.
token* match_node(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                  const rule_table& table);

// The furthest failure position; null after a reset until a terminal fails.
void reset_furthest_failure();
const char* furthest_failure();
// Raises the furthest failure position to `pos` when that lies further
// (callbacks call this when they fail).
void raise_furthest_failure(const char* pos);

// Length (1 to 4) of the UTF-8 character at `pos` that lies wholly within
// `remaining` bytes, with its code point; -1 for an invalid or cut sequence.
int decode_char(const char* pos, std::uint64_t remaining, std::uint32_t* code_point);

}  // namespace orin::grammar
