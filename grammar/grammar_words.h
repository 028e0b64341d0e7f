// The punctuation of the grammar notation as process-wide strings, built
// before main and kept until the process ends; the compiler reads them.
#pragma once

#include "core/xstring.h"

namespace orin::grammar {

struct grammar_words {
    xstr single_quote;       // '
    xstr double_quote;       // "
    xstr backtick;           // `
    xstr open_paren;         // (
    xstr close_paren;        // )
    xstr open_bracket;       // [
    xstr close_bracket;      // ]
    xstr open_brace;         // {
    xstr close_brace;        // }
    xstr open_angle;         // <
    xstr close_angle;        // >
    xstr equals;             // =
    xstr semicolon;          // ;
    xstr comma;              // ,
    xstr bar;                // |
    xstr exclamation;        // !
    xstr tilde;              // ~
    xstr full_stop;          // .
    xstr paren_comment_open;   // (*
    xstr paren_comment_close;  // *)
    xstr slash_comment_open;   // /*
    xstr slash_comment_close;  // */
    xstr line_comment_open;    // //
    xstr line_feed;            // the end of a line comment
    xstr hex_prefix_lower;     // 0x
    xstr hex_prefix_upper;     // 0X
    xstr zero;                 // 0
};

// The words; valid from before main until the process exits.
const grammar_words& punctuation();

}  // namespace orin::grammar
