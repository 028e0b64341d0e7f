// Feeds arbitrary tokens to the argument readers of typed commands: the first
// byte picks the element type, the rest is the token, held in an exact-size
// buffer so that a read past its length is caught by the address sanitizer.
// A refused token must leave the value as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/date_time.h"
#include "core/xstring.h"
#include "engine/command_tokenizer.h"
#include "engine/typed_args.h"

namespace {

using orin::db::nosql::nosql_db::command_token;
using orin::db::nosql::nosql_db::parse_typed_token;

void check(bool holds) {
    if (!holds) std::abort();
}

// Reads the token as T; a refusal must leave the value's bytes untouched.
template <typename T>
void read_as(const command_token& token) {
    T value{};
    std::memset(static_cast<void*>(&value), 0xA5, sizeof value);
    unsigned char before[sizeof(T)];
    std::memcpy(before, static_cast<const void*>(&value), sizeof value);
    if (!parse_typed_token(token, value)) {
        check(std::memcmp(before, static_cast<const void*>(&value), sizeof value) == 0);
    }
}

void read_as_string(const command_token& token) {
    orin::xstr value;
    check(parse_typed_token(token, value));
    check(value.size == token.length);
    check(token.length == 0 || std::memcmp(value.data, token.text, token.length) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t length = size - 1;
    std::unique_ptr<char[]> text(new char[length == 0 ? 1 : length]);
    if (length != 0) std::memcpy(text.get(), data + 1, length);
    command_token token{};
    token.text = length == 0 ? nullptr : text.get();
    token.length = length;

    switch (data[0] % 14) {
        case 0: read_as<std::int8_t>(token); break;
        case 1: read_as<std::int16_t>(token); break;
        case 2: read_as<std::int32_t>(token); break;
        case 3: read_as<std::int64_t>(token); break;
        case 4: read_as<std::uint8_t>(token); break;
        case 5: read_as<std::uint16_t>(token); break;
        case 6: read_as<std::uint32_t>(token); break;
        case 7: read_as<std::uint64_t>(token); break;
        case 8: read_as<float>(token); break;
        case 9: read_as<double>(token); break;
        case 10: read_as<orin::date>(token); break;
        case 11: read_as<orin::time>(token); break;
        case 12: read_as<orin::date_time>(token); break;
        default: read_as_string(token); break;
    }
    return 0;
}
