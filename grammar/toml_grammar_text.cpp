/*
 * Keeps the TOML grammar source as a string built during static initialisation and handed out by
 * reference through toml_grammar_text, which toml_parser compiles.
 */
#include "grammar/toml_grammar_text.h"

namespace orin::toml {
namespace {

// Rules must stay in this order: a rule's position gives the id 0x00 to 0x2e that toml_rule
// mirrors, and token_kind adds 2 to it, so inserting or moving a rule shifts every later kind the
// document builder tests. The first rule is the one toml_parser takes as its start rule through
// first_child. The trailing comments record each id.
constexpr const char* grammar_text = R"grammar(//this is toml(v1.0.0). 
syntax = block; //0x00
block = <[unstr],(kvp|table|tab_array),[unstr]>; //0x01
ws = 0x09~0x09 | 0x20~0x20; //0x02
endline = 0x0a~0x0a | 0x0d~0x0d, 0x0a~0x0a; //0x03
line_comment = '#', {`"'\`|basic_char}, endline; //0x04
basic_char = 0x20~0x21|0x23~0x26|0x28~0x5b|0x5d~0x7e|0x09~0x09|0x80~0x03134F; //0x05
kvp = {ws}, key, {ws}, '=', {ws}, value, {ws}, (line_comment | [endline]); //0x06
dotted_key = {ws}, (quoted_key|bare_key), < {ws}, '.', {ws}, (quoted_key|bare_key), {ws} >; //0x07
key = dotted_key | bare_key | quoted_key; //0x08
quoted_key = '"', {basic_char | character_escape}, '"' | "'", {!"'"}, "'"; //0x09
bare_key = <key_char>; //0x0a
key_char = 'a'~'z' | 'A'~'Z' | '0'~'9' | '_' | '-'; //0x0b
value = mstring | string | bool | offset_dt | local_dt | local_date | local_time | float | integer | array | inline_table; //0x0c
string = ml_basic_string | ml_literal_string | basic_string | literal_string; //0x0d
basic_string = '"', {basic_char | character_escape}, '"'; //0x0e
ml_basic_string = '"""', [endline], {basic_char | character_escape | !'"""' | '\', endline, [ws]}, '"""'; //0x0f
literal_string = "'", {!"'"}, "'"; //0x10
ml_literal_string = "'''", [endline], {!"'''"}, "'''"; //0x11
character_escape = control_escape | unicode_escape | hex_escape; //0x12
control_escape = '\', `"\bfnrt`; //0x13
hex_digit = digit | 'a'~'f' | 'A'~'F'; //0x14
unicode_escape = '\', 'u', 4{hex_digit}4 | '\', 'U', 8{hex_digit}8; //0x15
digit = '0'~'9'; //0x16
integer = ['+'|'-'], (uint_bin | uint_hex | uint_oct | uint_dec); //0x17
uint_bin = "0b", <'0'~'1',['_']>; //0x18
uint_hex = "0x", <hex_digit,['_']>; //0x19
uint_dec = <digit,['_']>; //0x1a //note, the diffrent: the '_' cant be first. leading zero allowed.
uint_oct = "0o", <'0'~'7',['_']>; //0x1b
float = ['+'|'-'], (uint_dec, (fraction, [exponent] | exponent) | float_special); //0x1c
float_special = "nan" | "inf"; //0x1d
fraction = '.', [uint_dec]; //0x1e
exponent = ('E'|'e'), ['+'|'-'], uint_dec; //0x1f
bool = "true" | "false"; //0x20
offset_dt = local_dt, time_offset; //0x21
local_date = digit, digit, digit, digit, '-', digit, digit, '-', digit, digit; //0x22
local_time = digit, digit, ':', digit, digit, ':', digit, digit, [secfrac]; //0x23
secfrac = '.', 3{digit}; //0x24
time_offset = 'Z' | ('+'|'-'), digit, digit, ':', digit, digit; //0x25
local_dt = local_date, ('T'|' '), local_time; //0x26
array = '[', [{unstr}, value, {unstr}, {',', {unstr}, value, {unstr} }, [',']], {unstr}, ']'; //0x27
table = '[', {ws}, key, {ws}, ']', {ws}, <line_comment | endline>, {kvp|unstr}; //0x28
inline_table = '{', [inline_kvp, {',', inline_kvp }], {ws}, '}'; //0x29
unstr = <line_comment | endline | ws>; //0x2a
inline_kvp = {ws}, key, {ws}, '=', {ws}, value, {ws}; //0x2b
tab_array = '[[', {ws}, key, {ws}, ']]', {ws}, <line_comment | endline>, {kvp|unstr}; //0x2c
hex_escape = '\', 'x', hex_digit, hex_digit; //0x2d //only support by vyr.
mstring = 2{(ml_basic_string | ml_literal_string), {ws|endline}}; //0x2e //only support by vyr.
)grammar";

// Copies the literal into an xstr that lives as long as startup_grammar_text.
orin::xstr make_grammar_text() {
    orin::xstr text;
    text.assign(grammar_text);
    return text;
}

// Built by static initialisation, before main.
const orin::xstr startup_grammar_text = make_grammar_text();

}  // namespace

// Returns the static copy; no string is built per call.
const orin::xstr& toml_grammar_text() { return startup_grammar_text; }

}  // namespace orin::toml
