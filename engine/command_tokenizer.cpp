#include "engine/command_tokenizer.h"

#include <bit>

#include "core/le_codec.h"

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

// The bytes written so far at `out`; the caller sized it.
struct byte_sink {
    char* out;
    std::uint64_t count = 0;

    void put(std::uint32_t byte) { out[count++] = static_cast<char>(byte); }
};

// requires: code_point <= 0x10FFFF (surrogates are encoded as they are).
void put_utf8(byte_sink& sink, std::uint32_t code_point) {
    if (code_point <= 0x7F) {
        sink.put(code_point);
    } else if (code_point <= 0x7FF) {
        sink.put(0xC0 | (code_point >> 6));
        sink.put(0x80 | (code_point & 0x3F));
    } else if (code_point <= 0xFFFF) {
        sink.put(0xE0 | (code_point >> 12));
        sink.put(0x80 | ((code_point >> 6) & 0x3F));
        sink.put(0x80 | (code_point & 0x3F));
    } else {
        sink.put(0xF0 | (code_point >> 18));
        sink.put(0x80 | ((code_point >> 12) & 0x3F));
        sink.put(0x80 | ((code_point >> 6) & 0x3F));
        sink.put(0x80 | (code_point & 0x3F));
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

constexpr std::uint64_t every_byte = 0x0101010101010101;  // times a byte: that byte in all eight

// A word with the top bit set in the lowest zero byte of `word` (higher
// bits may be set falsely, never lower ones), or 0 when no byte is zero.
std::uint64_t zero_bytes(std::uint64_t word) { return (word - every_byte) & ~word & (every_byte << 7); }

// The index of the first byte of text[i, length) that is `a` or `b`, or
// `length`. Whole words of eight bytes are looked at while eight remain
// (the first byte is the word's lowest); the last few one by one.
// requires: i < length.
std::uint64_t find_either(const char* text, std::uint64_t i, std::uint64_t length, char a, char b) {
    const std::uint64_t all_a = every_byte * static_cast<unsigned char>(a);
    const std::uint64_t all_b = every_byte * static_cast<unsigned char>(b);
    for (; length - i >= 8; i += 8) {
        const std::uint64_t word = orin::decode_u64(reinterpret_cast<const std::uint8_t*>(text + i));
        const std::uint64_t hits = zero_bytes(word ^ all_a) | zero_bytes(word ^ all_b);
        if (hits != 0) return i + static_cast<std::uint64_t>(std::countr_zero(hits)) / 8;
    }
    for (; i < length; ++i) {
        if (text[i] == a || text[i] == b) return i;
    }
    return length;
}

}  // namespace

std::uint32_t hex8_to_u32(const char* eight) {
    return hex_value(eight, 8);
}

std::uint64_t unescape_text(char* out, const char* bytes, std::uint64_t length) {
    byte_sink sink{out};
    std::uint64_t i = 0;
    while (i < length) {
        if (bytes[i] != '\\') {
            sink.put(static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        if (length - i < 2) {
            break;
        }
        const char kind = bytes[i + 1];
        const std::uint64_t span = escape_length(kind);
        if (length - i < span) {
            break;
        }
        const char* digits = bytes + i + 2;
        if (kind == 'u') {
            put_utf8(sink, hex_value(digits, 4));
        } else if (kind == 'U') {
            const std::uint32_t code_point = hex8_to_u32(digits);
            if (code_point > max_code_point) {
                break;
            }
            put_utf8(sink, code_point);
        } else if (kind == 'x') {
            const int high = hex_digit(digits[0]);
            const int low = hex_digit(digits[1]);
            sink.put(high < 0 || low < 0 ? 0 : static_cast<std::uint32_t>(high * 16 + low));
        } else {
            const auto c = static_cast<unsigned char>(kind);
            if (c >= command_escapes.first && c <= command_escapes.last) {
                const std::uint8_t byte = command_escapes.entries[c - command_escapes.first];
                if (byte != command_escapes.marker) {
                    sink.put(byte);
                }
            }
        }
        i += span;
    }
    return sink.count;
}

std::size_t command_tokenizer(const char* text, std::uint64_t length, command_token (&tokens)[max_command_tokens],
                              unescaped_copies& copies) {
    return split_tokens(text, length, tokens, copies);
}

std::size_t split_tokens(const char* text, std::uint64_t length, std::span<command_token> tokens,
                         unescaped_copies& copies) {
    std::size_t count = 0;
    char* next_copy = nullptr;  // where the next unescaped copy goes; null before the first
    std::uint64_t i = 0;
    while (i < length) {
        // Any byte after the last token the span can take refuses the
        // command; the blank that closed a bare token is already behind i.
        if (count == tokens.size()) {
            return 0;
        }
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (text[i] != '"') {
            const std::uint64_t start = i;
            i = find_either(text, i, length, ' ', '"');
            if (i < length && text[i] == '"') {
                return 0;
            }
            tokens[count++] = command_token{text + start, i - start, false};
            ++i;  // the closing blank, or past the end
            continue;
        }
        const std::uint64_t start = ++i;
        bool has_escape = false;
        while (i < length) {
            i = find_either(text, i, length, '"', '\\');
            if (i == length || text[i] == '"') {
                break;
            }
            if (length - i < 2) {
                return 0;
            }
            // Skipped whole, unlooked-into: an escaped quote stays inside.
            has_escape = true;
            i += escape_length(text[i + 1]);
        }
        if (i >= length) {
            return 0;  // the quote was left open
        }
        const char* bytes = text + start;
        std::uint64_t size = i - start;
        if (has_escape) {
            if (next_copy == nullptr) {
                // Every later quoted token lies within these bytes too.
                copies.reset(new char[length - start]);
                next_copy = copies.get();
            }
            size = unescape_text(next_copy, bytes, size);
            bytes = next_copy;
            next_copy += size;
        }
        tokens[count++] = size == 0 ? command_token{} : command_token{bytes, size, true};
        ++i;  // the closing quote
    }
    return count;
}

}  // namespace orin::db::nosql::nosql_db
