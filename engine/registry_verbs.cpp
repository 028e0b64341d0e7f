/*
 * Serves the kvs and erase verbs. Each splits its command into tokens and resolves a key to a
 * container through the database; kvs then writes rows into the result set, and erase writes its
 * answer before destroying the container. A kvs row joins the container's name record with its
 * size, its kind name, and the names of its key and value types.
 */
#include "engine/registry_verbs.h"

#include "core/type_desc.h"
#include "engine/answer_columns.h"
#include "engine/command_tokens.h"

namespace orin::db::nosql::nosql_db {
namespace {

// "skey" (the name), then the listing columns of answer_columns.h.
constexpr std::uint64_t listing_first = 1;
// One "skey" column plus the six listing columns, so seven in all.
constexpr std::uint64_t kvs_column_count = listing_first + 6;

void make_kvs_columns(result_set& out) {
    out.resize(kvs_column_count);
    set_column(out, 0, "skey", orin::desc_of(orin::element_type::string));
    set_listing_columns(out, listing_first);
}

void put_kvs_row(result_set& out, const database& db, std::uint64_t vkey, ab_adt& container) {
    const name_record* name = db.name_at(vkey);
    // A container without a name record gets an empty skey cell.
    put_text_row(out.columns[0], name == nullptr ? std::string_view{} : std::string_view(name->name, name->length));
    put_listing_row(out, listing_first, vkey, container.size(),
                    std::string_view(container.kind_name, container.kind_name_length),
                    orin::type_desc_name(container.key_desc), orin::type_desc_name(container.value_desc));
}

bool list_every_container(const database& db, result_set& out) {
    // Columns are made only when a row follows, so an empty database leaves out untouched.
    if (db.container_count() == 0) return true;
    make_kvs_columns(out);
    db.for_each_container([&](std::uint64_t vkey, ab_adt& container) { put_kvs_row(out, db, vkey, container); });
    return true;
}

}  // namespace

bool verb_kvs(database& db, const char* text, std::uint64_t length, result_set& out) {
    command_tokens tokens;
    if (!tokens.split(text, length)) return false;
    // A count of 1 is the verb alone; 2 is the verb plus a key.
    if (tokens.count == 1) return list_every_container(db, out);
    if (tokens.count != 2) return false;
    std::uint64_t vkey = 0;
    // container_of fills vkey, and the row shows that value.
    ab_adt* container = db.container_of(tokens[1], vkey);
    if (container == nullptr) return false;
    make_kvs_columns(out);
    put_kvs_row(out, db, vkey, *container);
    return true;
}

bool verb_erase(database& db, const char* text, std::uint64_t length, result_set& out) {
    command_tokens tokens;
    if (!tokens.split(text, length) || tokens.count != 2) return false;
    std::uint64_t vkey = 0;
    if (db.container_of(tokens[1], vkey) == nullptr) return false;
    // The answer first: erasing allocates nothing, so the command cannot
    // fail once the container is gone.
    put_erase_answer(out, vkey);
    db.erase_container(vkey);
    return true;
}

}  // namespace orin::db::nosql::nosql_db
