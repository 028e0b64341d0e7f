// Feeds arbitrary bytes to the command tokenizer and to unescape_text, and
// checks what every split must hold: at most six tokens, bare tokens lying
// inside the command without blanks or quotes, quoted tokens lying inside
// the command or inside the split's one buffer of unescaped copies. The
// input is an exact-size buffer, and so is the output of unescape_text, so a
// read or write past either is caught by the address sanitizer.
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
using orin::db::nosql::nosql_db::unescaped_copies;

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool lies_in(const command_token& token, const char* area, std::size_t size) {
    return area != nullptr && token.text >= area && token.text + token.length <= area + size;
}

void check_token(const command_token& token, const char* text, std::size_t size, const unescaped_copies& copies) {
    if (token.length == 0) {
        check(!token.is_quoted());
        return;
    }
    if (token.is_quoted()) {
        check(lies_in(token, text, size) || lies_in(token, copies.get(), size));
        return;
    }
    check(lies_in(token, text, size));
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
    unescaped_copies copies;
    const std::size_t count = command_tokenizer(text.get(), size, tokens, copies);
    check(count <= max_command_tokens);
    for (std::size_t i = 0; i < count; ++i) {
        check_token(tokens[i], text.get(), size, copies);
    }

    // Every escape yields at most as many bytes as it spans.
    std::unique_ptr<char[]> unescaped(new char[size == 0 ? 1 : size]);
    check(unescape_text(unescaped.get(), text.get(), size) <= size);
    return 0;
}
