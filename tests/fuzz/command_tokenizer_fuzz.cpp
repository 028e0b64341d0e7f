// Feeds arbitrary bytes to the command tokenizer and to unescape_text, and
// checks what every split must hold: at most six tokens, bare tokens lying
// inside the command without blanks or quotes, quoted tokens pointing at their
// own NUL-terminated copy. The input is an exact-size buffer, so a read past
// the given length is caught by the address sanitizer.
#include "engine/command_tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using orin::db::nosql::nosql_db::command_token;
using orin::db::nosql::nosql_db::command_tokenizer;
using orin::db::nosql::nosql_db::max_command_tokens;
using orin::db::nosql::nosql_db::unescape_text;

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void check_token(const command_token& token, const char* text, std::size_t size) {
    if (token.is_quoted()) {
        check(token.text == token.unescaped.data);
        check(token.length == token.unescaped.size);
        check(token.text[token.length] == '\0');
        return;
    }
    if (token.length == 0) {
        return;
    }
    check(token.text >= text && token.text + token.length <= text + size);
    check(std::memchr(token.text, ' ', token.length) == nullptr);
    check(std::memchr(token.text, '"', token.length) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<char[]> text(new char[size == 0 ? 1 : size]);
    if (size != 0) {
        std::memcpy(text.get(), data, size);
    }

    command_token tokens[max_command_tokens];
    const std::size_t count = command_tokenizer(text.get(), size, tokens);
    check(count <= max_command_tokens);
    for (std::size_t i = 0; i < count; ++i) {
        check_token(tokens[i], text.get(), size);
    }

    orin::xstr unescaped;
    unescape_text(unescaped, text.get(), size);
    // Every escape yields at most as many bytes as it spans.
    check(unescaped.size <= size);
    return 0;
}
