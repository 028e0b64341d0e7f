// The TOML language in the grammar notation: 47 rules, ids 0x00 to 0x2e in
// text order (each line's comment gives its id).  Built before main as a
// process-wide string and kept until the process exits.
#pragma once

#include <cstdint>

#include "core/xstring.h"

namespace orin::toml {

// Rule ids of the TOML grammar; a token of rule r has kind r + 2.
enum toml_rule : std::uint16_t {
    rule_syntax = 0x00,
    rule_block = 0x01,
    rule_ws = 0x02,
    rule_endline = 0x03,
    rule_line_comment = 0x04,
    rule_basic_char = 0x05,
    rule_kvp = 0x06,
    rule_dotted_key = 0x07,
    rule_key = 0x08,
    rule_quoted_key = 0x09,
    rule_bare_key = 0x0a,
    rule_key_char = 0x0b,
    rule_value = 0x0c,
    rule_string = 0x0d,
    rule_basic_string = 0x0e,
    rule_ml_basic_string = 0x0f,
    rule_literal_string = 0x10,
    rule_ml_literal_string = 0x11,
    rule_character_escape = 0x12,
    rule_control_escape = 0x13,
    rule_hex_digit = 0x14,
    rule_unicode_escape = 0x15,
    rule_digit = 0x16,
    rule_integer = 0x17,
    rule_uint_bin = 0x18,
    rule_uint_hex = 0x19,
    rule_uint_dec = 0x1a,
    rule_uint_oct = 0x1b,
    rule_float = 0x1c,
    rule_float_special = 0x1d,
    rule_fraction = 0x1e,
    rule_exponent = 0x1f,
    rule_bool = 0x20,
    rule_offset_dt = 0x21,
    rule_local_date = 0x22,
    rule_local_time = 0x23,
    rule_secfrac = 0x24,
    rule_time_offset = 0x25,
    rule_local_dt = 0x26,
    rule_array = 0x27,
    rule_table = 0x28,
    rule_inline_table = 0x29,
    rule_unstr = 0x2a,
    rule_inline_kvp = 0x2b,
    rule_tab_array = 0x2c,
    rule_hex_escape = 0x2d,
    rule_mstring = 0x2e,
};

// The token kind of a rule's tokens.
constexpr std::int16_t token_kind(toml_rule rule) { return static_cast<std::int16_t>(rule + 2); }

// The grammar text; valid from before main until the process exits.
const orin::xstr& toml_grammar_text();

}  // namespace orin::toml
