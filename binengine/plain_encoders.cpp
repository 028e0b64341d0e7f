/*
 * Turns one plain-text command line into a binary record. The line is split into words, word 0
 * picks the command, and that command's encoder reads the rest. For get, set and del, the
 * operation word picks a param_class whose rule gives each parameter's word and type source. Key
 * and value types come from the container at the vkey, so any rule that uses them needs that
 * container to exist. Every refusal answers false with the record left empty.
 */
#include "binengine/plain_encoders.h"

#include <array>
#include <span>

#include "binengine/code_tables.h"
#include "binengine/command_encoders.h"
#include "binengine/number_text.h"
#include "binengine/split_command.h"
#include "binengine/word_tries.h"

namespace orin::db::nosql {
namespace {

// The words of one line; word 1 names the container.
class plain_words : public word_list {
public:
    using word_list::word_list;

    // The result of parse_u64 is used unchecked; this is re-parsed on every call.
    std::uint64_t vkey() const { return parse_u64(text(1), 0); }
};

// Where a parameter's type comes from.
enum class type_source : std::uint8_t { i08, number, key, value };

// One parameter: its type source and the word holding its text.
struct param_rule {
    // i08 and number are fixed types (i08 and u64); key and value are taken from the container's
    // types.
    type_source type;
    // Index into the line's words: 0 is the command, 1 the vkey, 2 the operation.
    std::uint8_t word;
};

// The parameters of one operation class; refused when the command does
// not take the class.
struct class_rule {
    // true: the command answers false for this class before any parameter is built.
    bool refused;
    std::array<param_rule, max_set_params> params;
};

// Named as type source then word: i08_w3 is an i08 taken from word 3, k_w4 a container-key-typed
// value from word 4.
constexpr param_rule i08_w3{type_source::i08, 3};
constexpr param_rule i08_w4{type_source::i08, 4};
constexpr param_rule i08_w5{type_source::i08, 5};
constexpr param_rule n_w3{type_source::number, 3};
constexpr param_rule n_w4{type_source::number, 4};
constexpr param_rule k_w3{type_source::key, 3};
constexpr param_rule k_w4{type_source::key, 4};
constexpr param_rule k_w5{type_source::key, 5};
constexpr param_rule v_w4{type_source::value, 4};
// A refused rule's parameters are never read.
constexpr class_rule refused{true, {}};

using class_rules = std::array<class_rule, 9>;  // by param_class

// Each class gives get two parameters; for example key_pair reads words 3 and 4, both typed by the
// container's key type, and number_pair reads them as u64.
constexpr class_rules get_rules = {{
    {false, {i08_w3, i08_w3}},  // none_count
    {false, {i08_w3, i08_w3}},  // none
    {false, {n_w3, i08_w4}},    // number
    {false, {k_w3, i08_w4}},    // key_query
    {false, {k_w3, i08_w4}},    // key_bound
    {false, {n_w3, n_w4}},      // number_pair
    {false, {k_w3, k_w4}},      // key_pair
    {false, {k_w3, i08_w4}},    // mapped_key
    {false, {n_w3, i08_w4}},    // handle
}};

// set uses all three slots; none_count, key_query and handle are refused. For example the number
// class puts a u64 from word 3, a key from word 4 and an i08 from word 5.
constexpr class_rules set_rules = {{
    refused,
    {false, {k_w3, i08_w4, i08_w4}},
    {false, {n_w3, k_w4, i08_w5}},
    refused,
    {false, {k_w3, k_w4, i08_w5}},
    {false, {n_w3, n_w4, k_w5}},
    {false, {k_w3, k_w4, k_w5}},
    {false, {k_w3, v_w4, i08_w5}},
    refused,
}};

// del refuses the same classes as set plus mapped_key, and uses only two slots.
constexpr class_rules del_rules = {{
    refused,
    {false, {i08_w3, i08_w3}},
    {false, {n_w3, i08_w4}},
    refused,
    {false, {k_w3, i08_w4}},
    {false, {n_w3, n_w4}},
    {false, {k_w3, k_w4}},
    refused,
    refused,
}};

// true only when some rule takes the container's key or value type, which forces the container
// lookup in build_params.
bool needs_types(std::span<const param_rule> rules) {
    for (const param_rule& rule : rules) {
        if (rule.type == type_source::key || rule.type == type_source::value) return true;
    }
    return false;
}

std::uint8_t type_of(type_source source, const container_types& types) {
    switch (source) {
        case type_source::i08: return static_cast<std::uint8_t>(type_code::i08);
        case type_source::number: return static_cast<std::uint8_t>(type_code::u64);
        case type_source::key: return types.key;
        case type_source::value: return types.value;
    }
    // Reached only for a source outside the four enumerators.
    return no_type_code;
}

// Builds the parameters of rules from the words; false: the rules need the
// container's types and there is no container at the vkey.
bool build_params(const container_type_lookup& db, const plain_words& w, std::span<const param_rule> rules,
                  std::span<param_text> params) {
    // types stays default when no lookup is made; it is read only for key and value sources, and
    // those force the lookup.
    container_types types;
    if (needs_types(rules) && !db.types_at(w.vkey(), types)) return false;
    // Example: for the rule k_w3, parameter i takes the container's key type code with word 3's
    // text.
    for (std::size_t i = 0; i < rules.size(); ++i) params[i] = {type_of(rules[i].type, types), w.text(rules[i].word)};
    return true;
}

// get, set and del: vkey, operation word, parameters by the operation's class.
bool encode_operation(const container_type_lookup& db, const plain_words& w, command_code code, std::string& record) {
    cmd_type op{};
    // Needs a vkey word and an operation word that find_operation knows; otherwise false.
    if (!w.given(1) || !find_operation(w.text(2), op)) return false;
    const class_rules& rules = code == command_code::get ? get_rules : code == command_code::set ? set_rules : del_rules;
    // The operation's param_class indexes the command's rule table.
    const class_rule& rule = rules[static_cast<std::size_t>(cmd_type_infos[static_cast<std::size_t>(op)].params)];
    if (rule.refused) return false;

    // Each rule holds three slots; get and del keep only the first two, so the third rule is never
    // built for them.
    const std::size_t count = code == command_code::set ? max_set_params : max_params;
    std::array<param_text, max_set_params> p{};
    if (!build_params(db, w, std::span(rule.params).first(count), p)) return false;
    const auto op_byte = static_cast<std::uint8_t>(op);
    switch (code) {
        case command_code::get: return encode_get(op_byte, w.vkey(), p[0], p[1], false, record);
        case command_code::set: return encode_set(op_byte, w.vkey(), p[0], p[1], p[2], false, record);
        default: return encode_del(op_byte, w.vkey(), p[0], p[1], false, record);
    }
}

bool encode_plain_get(const container_type_lookup& db, const plain_words& w, std::string& record) {
    return encode_operation(db, w, command_code::get, record);
}

bool encode_plain_set(const container_type_lookup& db, const plain_words& w, std::string& record) {
    return encode_operation(db, w, command_code::set, record);
}

bool encode_plain_del(const container_type_lookup& db, const plain_words& w, std::string& record) {
    return encode_operation(db, w, command_code::del, record);
}

bool encode_plain_kvs(const container_type_lookup&, const plain_words& w, std::string& record) {
    // kvs never refuses; the flag passed is whether word 1 is absent.
    encode_kvs(w.vkey(), !w.given(1), false, record);
    return true;
}

// ins: the first letter of word 2 picks the operation; any other word 2 is
// the key of a plain insert.
bool encode_plain_ins(const container_type_lookup& db, const plain_words& w, std::string& record) {
    // Both the vkey word and word 2 must be given, since word 2 is either the operation letter or
    // the key.
    if (!w.given(1) || !w.given(2)) return false;
    ins_cmd_type op = ins_cmd_type::plain;
    // The default is a plain insert: word 2 is typed by the key type and word 3 by the value type.
    // A key word starting with f, l, p or n is read as an operation instead.
    std::array<param_rule, 2> rules{{{type_source::key, 2}, {type_source::value, 3}}};
    switch (w.text(2)[0]) {
        case 'f': op = ins_cmd_type::first; rules = {k_w3, i08_w4}; break;
        case 'l': op = ins_cmd_type::last; rules = {k_w3, i08_w4}; break;
        case 'p': op = ins_cmd_type::ptr_at; rules = {n_w3, k_w4}; break;
        case 'n': op = ins_cmd_type::nth; rules = {n_w3, k_w4}; break;
        default: break;
    }
    std::array<param_text, 2> p{};
    // Every ins rule set has a key source, so ins always needs an existing container at the vkey.
    return build_params(db, w, rules, p) &&
           encode_ins(static_cast<std::uint8_t>(op), w.vkey(), p[0], p[1], false, record);
}

bool encode_plain_erase(const container_type_lookup&, const plain_words& w, std::string& record) {
    // erase needs only the vkey word.
    if (!w.given(1)) return false;
    encode_erase(w.vkey(), false, record);
    return true;
}

bool encode_plain_restore(const container_type_lookup&, const plain_words& w, std::string& record) {
    // restore and backup pass word 1's text unparsed; without it they answer false.
    return w.given(1) && encode_restore(w.text(1), false, record);
}

bool encode_plain_backup(const container_type_lookup&, const plain_words& w, std::string& record) {
    return w.given(1) && encode_backup(w.text(1), false, record);
}

bool encode_plain_clear(const container_type_lookup&, const plain_words&, std::string& record) {
    // clear reads no words, so any words after the command are ignored.
    encode_clear(false, record);
    return true;
}

// create kind type [type2]; the hash kinds get no slot count this way.
bool encode_plain_create(const container_type_lookup&, const plain_words& w, std::string& record) {
    // With no type2 word the value type stays i08, and the slot count is always 0.
    contype kind{};
    type_code key{};
    type_code value = type_code::i08;
    if (!w.given(1) || !w.given(2) || !find_kind(w.text(1), kind) || !find_type(w.text(2), key)) return false;
    if (w.given(3) && !find_type(w.text(3), value)) return false;
    encode_create(static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(value), 0,
                  false, record);
    return true;
}

using plain_encoder = bool (*)(const container_type_lookup& db, const plain_words& w, std::string& record);

// By command code.
constexpr std::array<plain_encoder, command_code_count> plain_encoders = {
    encode_plain_get,   encode_plain_set,     encode_plain_kvs,    encode_plain_ins,   encode_plain_del,
    encode_plain_erase, encode_plain_restore, encode_plain_backup, encode_plain_clear, encode_plain_create,
};

}  // namespace

bool encode_plain_command(const container_type_lookup& db, const char* text, std::uint64_t length,
                          std::string& record) {
    record.clear();
    std::array<command_token, max_command_words> words;
    unescaped_copies copies;
    const std::size_t count = split_command(text, length, words, copies);
    command_code code{};
    // A blank line (no words) or an unknown first word answers false.
    if (count == 0 || !find_command(token_view(words[0]), code)) return false;
    // plain_encoders is ordered by command_code, so the code picks its encoder directly.
    if (plain_encoders[static_cast<std::size_t>(code)](db, plain_words(std::span(words).first(count)), record)) {
        return true;
    }
    // Cleared again so that a refused command never leaves a partial record.
    record.clear();
    return false;
}

}  // namespace orin::db::nosql
