// Feeds arbitrary bytes to the TOML reader and checks what every read must
// hold: a match lies inside the text, every token lies inside its parent, and
// a successful read has a document.  The input is an exact-size buffer
// without a NUL, so a read past the given length is caught by the address
// sanitizer.  Run with -close_fd_mask=1 to silence the reader's messages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "grammar/toml_parser.h"

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void check_token(const orin::grammar::token* t, const char* begin, const char* end) {
    check(t->start >= begin && t->end() <= end);
    for (std::uint64_t i = 0; i < t->child_count(); ++i) {
        check_token(t->child(i), t->start, t->end());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static orin::toml::toml_parser parser;
    std::unique_ptr<char[]> text(new char[size]);
    if (size > 0) {
        std::memcpy(text.get(), data, size);
    }
    const bool read = parser.read(text.get(), size);
    if (const orin::grammar::token* match = parser.match()) {
        check_token(match, text.get(), text.get() + size);
    } else {
        check(!read);
        check(parser.error_offset(text.get()) >= 0);
        check(parser.error_offset(text.get()) <= static_cast<std::int64_t>(size));
    }
    check(read == (parser.document() != nullptr));
    return 0;
}
