/*
 * Runs the four in-container verbs. Each call splits the command into a local command_tokens,
 * matches the token count against that verb's form to fill a verb_args, resolves token 1 to a
 * container, checks that its kind takes typed verbs, and passes the arguments to the type
 * dispatch. The verb_args pointers borrow from that local command_tokens, so they are valid only
 * for the duration of the call. Arguments the form does not supply keep pointing at empty_token(),
 * so the dispatch can always dereference all of them.
 */
#include "engine/typed_verbs.h"

#include "engine/kind_check.h"
#include "engine/type_dispatch.h"

namespace orin::db::nosql::nosql_db {
namespace {

// The container of token 1 when it takes typed verbs, else null.
ab_adt* typed_target(const database& db, const command_tokens& tokens) {
    // container_of also reports the vkey it resolved; the typed verbs do not use it.
    std::uint64_t vkey = 0;
    ab_adt* container = db.container_of(tokens[1], vkey);
    if (container == nullptr) return nullptr;
    if (!kind_takes_typed_verbs(container->kind_name, container->kind_name_length)) return nullptr;
    return container;
}

// op = token 2, then a1 and a2 from tokens 3 and 4 when present.
void read_op_and_args(const command_tokens& tokens, std::uint64_t arg_end, verb_args& out) {
    out.op = &tokens[2];
    // arg_end is one past the last argument token. get passes the count; set passes count - 1 so
    // that its final token stays the value. Example: "set k op 5 v" has count 5 and arg_end 4,
    // giving a1 = "5" and value = "v".
    if (arg_end > 3) out.a1 = &tokens[3];
    if (arg_end > 4) out.a2 = &tokens[4];
}

bool starts_with_f_or_l(const command_token& token) {
    // The length test comes first because an empty token's pointer may be null.
    return token.length > 0 && (token.text[0] == 'f' || token.text[0] == 'l');
}

}  // namespace

bool read_get_form(const command_tokens& tokens, verb_args& out) {
    // The verb, the key and the operation word are mandatory, so there are at least 3 tokens.
    if (tokens.count < 3 || tokens.count > 5) return false;
    read_op_and_args(tokens, tokens.count, out);
    return true;
}

bool read_set_form(const command_tokens& tokens, verb_args& out) {
    if (tokens.count < 4 || tokens.count > 6) return false;
    read_op_and_args(tokens, tokens.count - 1, out);
    out.value = &tokens[tokens.count - 1];
    return true;
}

bool read_ins_form(const command_tokens& tokens, verb_args& out) {
    switch (tokens.count) {
        case 3:
            // "ins key x" sets only a2; op and a1 stay empty.
            out.a2 = &tokens[2];
            return true;
        case 4:
            // "ins k last 7" takes "last" as the operation word, while "ins k 3 7" and "ins k
            // 'last' 7" take the third token as key a1.
            if (!tokens[2].is_quoted() && starts_with_f_or_l(tokens[2])) {
                out.op = &tokens[2];
            } else {
                out.a1 = &tokens[2];
            }
            out.a2 = &tokens[3];
            return true;
        case 5:
            out.op = &tokens[2];
            out.a1 = &tokens[3];
            out.a2 = &tokens[4];
            return true;
        default:
            return false;
    }
}

// del shares get's token layout.
bool read_del_form(const command_tokens& tokens, verb_args& out) { return read_get_form(tokens, out); }

bool verb_get(database& db, const char* text, std::uint64_t length, result_set& out) {
    command_tokens tokens;
    verb_args args;
    // Both tests short-circuit, so the form is read only when the split succeeded.
    if (!tokens.split(text, length) || !read_get_form(tokens, args)) return false;
    ab_adt* container = typed_target(db, tokens);
    if (container == nullptr) return false;
    return get_by_key_type(*container, *args.op, *args.a1, *args.a2, out);
}

bool verb_set(database& db, const char* text, std::uint64_t length, result_set& out) {
    command_tokens tokens;
    verb_args args;
    if (!tokens.split(text, length) || !read_set_form(tokens, args)) return false;
    ab_adt* container = typed_target(db, tokens);
    if (container == nullptr) return false;
    return set_by_key_type(*container, *args.op, *args.a1, *args.a2, *args.value, out);
}

bool verb_ins(database& db, const char* text, std::uint64_t length) {
    command_tokens tokens;
    verb_args args;
    if (!tokens.split(text, length) || !read_ins_form(tokens, args)) return false;
    ab_adt* container = typed_target(db, tokens);
    if (container == nullptr) return false;
    return ins_by_types(*container, *args.op, *args.a1, *args.a2);
}

bool verb_del(database& db, const char* text, std::uint64_t length) {
    command_tokens tokens;
    verb_args args;
    if (!tokens.split(text, length) || !read_del_form(tokens, args)) return false;
    ab_adt* container = typed_target(db, tokens);
    if (container == nullptr) return false;
    return del_by_key_type(*container, *args.op, *args.a1, *args.a2);
}

}  // namespace orin::db::nosql::nosql_db
