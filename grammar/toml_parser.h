// The TOML reader: compiles the built-in TOML grammar with its eleven
// terminal callbacks when created, matches one text against it and builds
// the document.  One reader at a time per process (the matcher's furthest
// failure position is process-wide).
//
//   toml_parser parser;                       // toml_parser_init
//   if (!parser.read(text, length)) report parser.error_offset(text);
//   else look values up in parser.document() with toml_table_get;
//                                             // toml_parser_free on scope exit
#pragma once

#include <cstdint>

#include "grammar/grammar_node.h"
#include "grammar/rule_table.h"
#include "grammar/token.h"
#include "grammar/toml_value.h"

namespace orin::toml {

class toml_parser {
public:
    // Compiles and links the built-in grammar (3072-slot rule table).
    toml_parser();
    // Frees the compiled grammar, the token tree, the rule table and the
    // document.
    ~toml_parser();
    toml_parser(const toml_parser&) = delete;
    toml_parser& operator=(const toml_parser&) = delete;

    // Matches text[0..length) and builds its document; true when both
    // succeed.  The longest prefix the grammar accepts is read: text after it
    // is ignored without a message.  false: the text is not TOML (see
    // error_offset) or the document is inconsistent (a message was printed,
    // or none for a repeated top-level key).  The text must stay alive until
    // the next read or the parser's end; the document does not point into it.
    bool read(const char* text, std::uint64_t length);

    // After a failed match: the furthest failure position as an offset from
    // `text` (the text given to read); -1 when no position was recorded.
    std::int64_t error_offset(const char* text) const;

    // The document of the last successful read, or null.  Owned by the parser.
    const toml_table* document() const { return document_; }
    // The token tree of the last match, or null.  Owned by the parser.
    const orin::grammar::token* match() const { return token_; }

private:
    void clear_last_read();

    orin::grammar::grammar_node* syntax_;        // the whole compiled grammar
    const orin::grammar::grammar_node* start_rule_;  // its first rule
    orin::grammar::rule_table table_;
    orin::grammar::token* token_ = nullptr;
    toml_table* document_ = nullptr;
};

}  // namespace orin::toml
