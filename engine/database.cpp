#include "engine/database.h"

#include <new>

#include "engine/command_tokenizer.h"
#include "engine/vkey_text.h"

namespace orin::db::nosql::nosql_db {
namespace {

// Ends a container the way the engine always does: its data, its name and
// the object itself.
void destroy_container(ab_adt* container) { container->destroy(); }

}  // namespace

database::contents::contents() {
    if (!containers.try_create(slot_count)) throw std::bad_alloc();
}

database::contents::~contents() {
    names.clear();
    destroy_containers();
}

void database::contents::destroy_containers() {
    const std::uint64_t stored = slot_count - free_keys.count();
    for (std::uint64_t vkey = 0, seen = 0; seen < stored && vkey < slot_count; ++vkey) {
        ab_adt* container = containers.get(vkey);
        if (container == nullptr) continue;
        ++seen;
        containers.clear(vkey);
        destroy_container(container);
    }
}

database::database() : contents_(std::make_unique<contents>()) {}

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

ab_adt* database::container_at(std::uint64_t vkey) const {
    return contents_->containers.get(vkey);
}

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
    free_indexes();
    contents_->destroy_containers();
    contents_->free_keys.fill();
}

bool database::peek_free_vkey(std::uint64_t& vkey) const {
    if (contents_->free_keys.is_empty()) return false;
    vkey = contents_->free_keys.head();
    return true;
}

void database::store_at_free_head(ab_adt* container) {
    const std::uint64_t vkey = contents_->free_keys.head();
    contents_->containers.set(vkey, container);
    contents_->free_keys.pop_front();
}

bool database::erase_container(std::uint64_t vkey) {
    ab_adt* container = container_at(vkey);
    if (container == nullptr) return false;
    contents_->containers.clear(vkey);
    contents_->names.erase(vkey);
    destroy_container(container);
    contents_->free_keys.push_front(vkey);
    return true;
}

bool database::move_free_to_front(std::uint64_t vkey) {
    if (vkey >= slot_count || !contents_->free_keys.contains(vkey)) return false;
    contents_->free_keys.move_to_front(vkey);
    return true;
}

}  // namespace orin::db::nosql::nosql_db
