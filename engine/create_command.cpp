#include "engine/create_command.h"

#include "containers/adt_factory.h"
#include "core/type_desc.h"
#include "engine/answer_columns.h"

namespace orin::db::nosql::nosql_db {
namespace {

// How the tokens after the kind word are read.
enum class create_shape {
    trie,          // [K]
    keys_only,     // K [name]
    hashtable,     // K slots [name]
    keys_values,   // K V [name]
    hashmap,       // K V slots [name]
};

constexpr std::string_view no_value_type = "u08";
constexpr std::string_view trie_key_type = "string";

create_shape shape_of(container_kind kind) {
    switch (kind) {
        case container_kind::trie: return create_shape::trie;
        case container_kind::hashtable: return create_shape::hashtable;
        case container_kind::map:
        case container_kind::multimap: return create_shape::keys_values;
        case container_kind::hashmap: return create_shape::hashmap;
        default: return create_shape::keys_only;
    }
}

// Reads the tokens from index 2 on by shape; `n` is the number of them.
bool read_shape(create_shape shape, const command_tokens& tokens, create_request& out) {
    const std::uint64_t n = tokens.count - 2;
    auto token = [&tokens](std::uint64_t i) { return token_view(tokens[2 + i]); };
    switch (shape) {
        case create_shape::trie:
            if (n > 1) return false;
            out.key_type = n == 0 ? trie_key_type : token(0);
            out.value_type = no_value_type;
            return true;
        case create_shape::keys_only:
            if (n < 1 || n > 2) return false;
            out.key_type = token(0);
            out.value_type = no_value_type;
            if (n == 2) out.name = token(1);
            return true;
        case create_shape::hashtable:
            if (n < 2 || n > 3) return false;
            out.key_type = token(0);
            out.value_type = no_value_type;
            out.slot_count_text = token(1);
            if (n == 3) out.name = token(2);
            return true;
        case create_shape::keys_values:
            if (n < 2 || n > 3) return false;
            out.key_type = token(0);
            out.value_type = token(1);
            if (n == 3) out.name = token(2);
            return true;
        case create_shape::hashmap:
            if (n < 3 || n > 4) return false;
            out.key_type = token(0);
            out.value_type = token(1);
            out.slot_count_text = token(2);
            if (n == 4) out.name = token(3);
            return true;
    }
    return false;
}

// The steps both forms of create_container share; build() answers the new
// container (or nullptr) once the vkey and the name are known to be free.
template <typename Build>
bool create_registered(database& db, std::string_view name, result_set& out, Build&& build) {
    std::uint64_t vkey = 0;
    if (!db.peek_free_vkey(vkey)) return false;
    const bool named = !name.empty();
    if (named) {
        if (name.size() > max_cell_text_bytes) return false;
        if (db.find_name(name.data(), name.size()) != nullptr) return false;
    }
    owned_container container(build());
    if (container == nullptr) return false;
    if (named) container->set_name(name.data(), name.size());
    // The answer is written before the database changes, so that running
    // out of memory for it cannot leave a container that was refused.
    put_vkey_answer(out, vkey);
    db.store_at_free_head(container.get());
    ab_adt* stored = container.release();
    if (named) {
        // The record borrows the container's own name bytes. Should indexing
        // fail, the container goes again and its vkey is back at the front.
        bool indexed = false;
        try {
            indexed = db.index_name(stored->name.data, stored->name.size, vkey);
        } catch (...) {
            db.erase_container(vkey);
            throw;
        }
        if (!indexed) {
            db.erase_container(vkey);
            out.destroy();
            return false;
        }
    }
    return true;
}

}  // namespace

bool kind_of_name(std::string_view word, container_kind& out) {
    for (int i = 0; i < container_kind_count; ++i) {
        const auto kind = static_cast<container_kind>(i);
        if (kind_name_of(kind) == word) {
            out = kind;
            return true;
        }
    }
    return false;
}

bool read_create_form(const command_tokens& tokens, create_request& out) {
    if (tokens.count < 2) return false;
    if (!kind_of_name(token_view(tokens[1]), out.kind)) return false;
    return read_shape(shape_of(out.kind), tokens, out);
}

bool create_container(database& db, const create_request& request, result_set& out) {
    return create_registered(db, request.name, out, [&db, &request] {
        return adt_factory_select(request.kind, request.key_type, request.value_type, request.slot_count_text,
                                  &db.slot_memory());
    });
}

bool create_container(database& db, const typed_create_request& request, result_set& out) {
    return create_registered(db, request.name, out, [&db, &request] {
        adt_request charged = request.container;
        charged.slot_memory = &db.slot_memory();
        return adt_factory_build(charged);
    });
}

bool verb_create(database& db, const char* text, std::uint64_t length, result_set& out) {
    command_tokens tokens;
    create_request request;
    if (!tokens.split(text, length) || !read_create_form(tokens, request)) return false;
    return create_container(db, request, out);
}

}  // namespace orin::db::nosql::nosql_db
