/*
 * Turns numeric command words into one encoded command record, or into its usage text. gen_command
 * takes the command code from the first character of word 1. build_record then picks the encoder
 * for that code and reads each number and parameter from a fixed word position through
 * numeric_words. When a required word is missing or the encoder refuses, the caller answers the
 * command's usage text instead of a record.
 */
#include "binengine/gen_command.h"

#include "binengine/command_encoders.h"
#include "binengine/number_text.h"

namespace orin::db::nosql {
namespace {

// The numbers and parameters of a numeric text, each read from its own word.
class numeric_words : public word_list {
public:
    using word_list::word_list;

    // The text of value word i when the word before it (its type) is given.
    std::string_view typed_value(std::size_t i) const { return given(i - 1) ? text(i) : std::string_view{}; }
    // Base 10 means "0x10" reads 0 and "12ab" reads 12.
    std::uint64_t u64(std::size_t i) const { return parse_u64(text(i), 10); }
    // Only the low byte of the decimal u32 is kept, so "257" becomes 1.
    std::uint8_t byte(std::size_t i) const { return static_cast<std::uint8_t>(parse_dec_u32(text(i))); }
    // Pairs the type code read from type_word with a value text the caller has already chosen.
    param_text param(std::size_t type_word, std::string_view value) const { return {byte(type_word), value}; }
};

// Builds the record of one command into out; false: the words form no
// command (the caller answers the usage text).
bool build_record(command_code code, const numeric_words& w, bool hex, std::string& out) {
    switch (code) {
        case command_code::get:
        case command_code::del: {
            // Only word 3 is checked. An empty key word (word 2) reads as vkey 0.
            if (!w.given(3)) return false;
            const auto encode = code == command_code::get ? encode_get : encode_del;
            // The parameter values go through typed_value, so a value is blanked when its type
            // word is missing. For example, word 4 empty and word 5 "7" give an empty p1 value.
            return encode(w.byte(3), w.u64(2), w.param(4, w.typed_value(5)), w.param(6, w.typed_value(7)), hex, out);
        }
        case command_code::set:
            if (!w.given(5)) return false;
            // p1's value is read with text, not typed_value: the given(5) check above already
            // guarantees it.
            return encode_set(w.byte(3), w.u64(2), w.param(4, w.text(5)), w.param(6, w.typed_value(7)),
                              w.param(8, w.typed_value(9)), hex, out);
        // With no key word, the flag passed is true and the key reads 0.
        case command_code::kvs: encode_kvs(w.u64(2), !w.given(2), hex, out); return true;
        case command_code::ins:
            if (!w.given(5)) return false;
            return encode_ins(w.byte(3), w.u64(2), w.param(4, w.text(5)), w.param(6, w.text(7)), hex, out);
        case command_code::erase:
            if (!w.given(2)) return false;
            encode_erase(w.u64(2), hex, out);
            return true;
        case command_code::restore: return w.given(2) && encode_restore(w.text(2), hex, out);
        case command_code::backup: return w.given(2) && encode_backup(w.text(2), hex, out);
        case command_code::clear: encode_clear(hex, out); return true;
        case command_code::create:
            if (!w.given(3)) return false;
            // create reads different positions: contype from word 2, the type codes from words 3
            // and 4, and maxcount from word 5 (0 when absent).
            encode_create(w.byte(2), w.byte(3), w.byte(4), w.u64(5), hex, out);
            return true;
    }
    return false;
}

}  // namespace

std::string gen_command(std::span<const command_token> words, bool hex, usage_style style) {
    const numeric_words w(words);
    const std::string_view code_word = w.text(1);
    // A missing word 1 reads as empty text and gets the fixed error text, not a usage text.
    if (code_word.empty() || code_word[0] < '0' || code_word[0] > '9') return std::string(bad_command_type_text);
    // Only the first character counts, so "05" and "0x" both give code 0.
    const auto code = static_cast<command_code>(code_word[0] - '0');
    std::string out;
    // The usage text is returned as plain text even when hex is set.
    if (!build_record(code, w, hex, out)) return usage_text(code, style);
    return out;
}

}  // namespace orin::db::nosql
