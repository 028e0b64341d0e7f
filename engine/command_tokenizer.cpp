#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {
namespace {

// Built at compile time, so it exists before any static initialiser (the
// embedded library's start-up script among them) can run a command.
constexpr escape_table command_escapes = make_escape_table();

// The value of a hexadecimal digit, or -1.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value of `count` digits, a non-digit counting as 0.
std::uint32_t hex_value(const char* digits, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = hex_digit(digits[i]);
        value = value * 16 + static_cast<std::uint32_t>(digit < 0 ? 0 : digit);
    }
    return value;
}

void put_byte(orin::xstr& target, std::uint32_t byte) {
    target.resize(target.size + 1, 0)[target.size - 1] = static_cast<char>(byte);
}

// requires: code_point <= 0x10FFFF (surrogates are encoded as they are).
void put_utf8(orin::xstr& target, std::uint32_t code_point) {
    if (code_point <= 0x7F) {
        put_byte(target, code_point);
    } else if (code_point <= 0x7FF) {
        put_byte(target, 0xC0 | (code_point >> 6));
        put_byte(target, 0x80 | (code_point & 0x3F));
    } else if (code_point <= 0xFFFF) {
        put_byte(target, 0xE0 | (code_point >> 12));
        put_byte(target, 0x80 | ((code_point >> 6) & 0x3F));
        put_byte(target, 0x80 | (code_point & 0x3F));
    } else {
        put_byte(target, 0xF0 | (code_point >> 18));
        put_byte(target, 0x80 | ((code_point >> 12) & 0x3F));
        put_byte(target, 0x80 | ((code_point >> 6) & 0x3F));
        put_byte(target, 0x80 | (code_point & 0x3F));
    }
}

// Bytes an escape spans, backslash included, by the character after it.
std::uint64_t escape_length(char kind) {
    switch (kind) {
        case 'u':
            return 6;
        case 'U':
            return 10;
        case 'x':
            return 4;
        default:
            return 2;
    }
}

constexpr std::uint32_t max_code_point = 0x10FFFF;

}  // namespace

void command_token::destroy() {
    text = nullptr;
    length = 0;
    unescaped = orin::xstr{};
}

std::uint32_t hex8_to_u32(const char* eight) {
    return hex_value(eight, 8);
}

void unescape_text(orin::xstr& target, const char* bytes, std::uint64_t length) {
    std::uint64_t i = 0;
    while (i < length) {
        if (bytes[i] != '\\') {
            put_byte(target, static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        if (length - i < 2) {
            return;
        }
        const char kind = bytes[i + 1];
        const std::uint64_t span = escape_length(kind);
        if (length - i < span) {
            return;
        }
        const char* digits = bytes + i + 2;
        if (kind == 'u') {
            put_utf8(target, hex_value(digits, 4));
        } else if (kind == 'U') {
            const std::uint32_t code_point = hex8_to_u32(digits);
            if (code_point > max_code_point) {
                return;
            }
            put_utf8(target, code_point);
        } else if (kind == 'x') {
            const int high = hex_digit(digits[0]);
            const int low = hex_digit(digits[1]);
            put_byte(target, high < 0 || low < 0 ? 0 : static_cast<std::uint32_t>(high * 16 + low));
        } else {
            const auto c = static_cast<unsigned char>(kind);
            if (c >= command_escapes.first && c <= command_escapes.last) {
                const std::uint8_t byte = command_escapes.entries[c - command_escapes.first];
                if (byte != command_escapes.marker) {
                    put_byte(target, byte);
                }
            }
        }
        i += span;
    }
}

std::size_t command_tokenizer(const char* text, std::uint64_t length,
                              command_token (&tokens)[max_command_tokens]) {
    return split_tokens(text, length, tokens);
}

std::size_t split_tokens(const char* text, std::uint64_t length, std::span<command_token> tokens) {
    std::size_t count = 0;
    bool bare_open = false;
    bool in_quotes = false;
    std::uint64_t start = 0;  // first byte of the open bare token or quoted content

    const auto close_bare = [&](std::uint64_t end) {
        command_token& token = tokens[count++];
        token.destroy();
        token.text = text + start;
        token.length = end - start;
        bare_open = false;
    };
    const auto close_quoted = [&](std::uint64_t end) {
        command_token& token = tokens[count++];
        token.destroy();
        unescape_text(token.unescaped, text + start, end - start);
        if (token.is_quoted()) {
            token.text = token.unescaped.data;
            token.length = token.unescaped.size;
        }
        in_quotes = false;
    };

    std::uint64_t i = 0;
    while (i < length) {
        if (count == tokens.size()) {
            return 0;
        }
        const char c = text[i];
        if (in_quotes) {
            if (c == '\\') {
                if (length - i < 2) {
                    return 0;
                }
                // Skipped whole, unlooked-into: an escaped quote stays inside.
                i += escape_length(text[i + 1]);
                continue;
            }
            if (c == '"') {
                close_quoted(i);
            }
        } else if (c == ' ') {
            if (bare_open) {
                close_bare(i);
            }
        } else if (c == '"') {
            if (bare_open) {
                return 0;
            }
            in_quotes = true;
            start = i + 1;
        } else if (!bare_open) {
            bare_open = true;
            start = i;
        }
        ++i;
    }
    if (in_quotes) {
        return 0;
    }
    if (bare_open) {
        close_bare(length);
    }
    return count;
}

}  // namespace orin::db::nosql::nosql_db
