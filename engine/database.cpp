/*
 * Implements the database by forwarding to its contents: the container registry, which holds the
 * slot table and the free vkey list, and the name indexes. A command token becomes a vkey either
 * by name lookup or by number, and the vkey then becomes a container. Erasing and clearing drop
 * name records before containers, because each record borrows its name bytes from its container.
 */
#include "engine/database.h"

#include "engine/command_tokenizer.h"
#include "engine/vkey_text.h"

namespace orin::db::nosql::nosql_db {

// Delegates with the limit of a default-constructed slot_memory_account.
database::database() : database(slot_memory_account().limit()) {}

database::database(std::uint64_t slot_memory_limit)
    : slot_memory_limit_(slot_memory_limit), contents_(std::make_unique<contents>(slot_memory_limit)) {}

database::~database() = default;

const name_record* database::find_name(const char* text, std::uint64_t length) const {
    return contents_->names.find_by_name(text, length);
}

bool database::find_container(const command_token& token, std::uint64_t& vkey) const {
    if (token.is_quoted()) {
        const name_record* record = find_name(token.text, token.length);
        if (record == nullptr) return false;
        vkey = record->vkey;
        return true;
    }
    return read_vkey_text(token.text, token.length, vkey);
}

ab_adt* database::container_at(std::uint64_t vkey) const { return contents_->registry.at(vkey); }

ab_adt* database::container_of(const command_token& token, std::uint64_t& vkey) const {
    if (!find_container(token, vkey)) return nullptr;
    return container_at(vkey);
}

const name_record* database::name_at(std::uint64_t vkey) const { return contents_->names.find_by_vkey(vkey); }

bool database::index_name(const char* name, std::uint64_t length, std::uint64_t vkey) {
    return contents_->names.insert(name, length, vkey);
}

void database::free_indexes() { contents_->names.clear(); }

void database::clear() {
    // Name records go first, as in erase_container, since they point into the names of the
    // containers the registry destroys next.
    free_indexes();
    contents_->registry.clear();
}

bool database::peek_free_vkey(std::uint64_t& vkey) const { return contents_->registry.peek_free(vkey); }

void database::store_at_free_head(ab_adt* container) { contents_->registry.store_at_free_head(container); }

bool database::erase_container(std::uint64_t vkey) {
    if (container_at(vkey) == nullptr) return false;
    // Destroying the container first would leave the index holding a name pointer into freed
    // memory until the erase.
    contents_->names.erase(vkey);  // the record goes before the container
    contents_->registry.take(vkey)->destroy();
    return true;
}

bool database::move_free_to_front(std::uint64_t vkey) { return contents_->registry.move_free_to_front(vkey); }

}  // namespace orin::db::nosql::nosql_db
