// Building command tokens in tests: a token that views part of a longer
// text, as a bare token of a command does (the bytes after it are not its own).
#pragma once

#include <string_view>

#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db::testing {

// A bare token over text[0, length): by default the whole view.
struct token_text {
    command_token token{};

    explicit token_text(std::string_view text) { set(text, text.size()); }
    token_text(std::string_view text, std::size_t length) { set(text, length); }

    operator const command_token&() const { return token; }

private:
    void set(std::string_view text, std::size_t length) {
        token.text = text.empty() ? nullptr : text.data();
        token.length = length;
    }
};

}  // namespace orin::db::nosql::nosql_db::testing
