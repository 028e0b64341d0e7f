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

database::database() : free_key_list_(slot_count) {
    if (!containers_.try_create(slot_count)) throw std::bad_alloc();
}

database::~database() {
    names_.clear();
    destroy_containers();
}

const name_record* database::find_name(const char* text, std::uint64_t length) const {
    return names_.find_by_name(text, length);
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
    return containers_.get(vkey);
}

ab_adt* database::container_of(const command_token& token, std::uint64_t& vkey) const {
    if (!find_container(token, vkey)) return nullptr;
    return container_at(vkey);
}

const name_record* database::name_at(std::uint64_t vkey) const { return names_.find_by_vkey(vkey); }

bool database::index_name(const char* name, std::uint64_t length, std::uint64_t vkey) {
    return names_.insert(name, length, vkey);
}

void database::free_indexes() { names_.clear(); }

void database::clear() {
    free_indexes();
    destroy_containers();
    free_key_list_.fill();
}

bool database::peek_free_vkey(std::uint64_t& vkey) const {
    if (free_key_list_.is_empty()) return false;
    vkey = free_key_list_.head();
    return true;
}

void database::store_at_free_head(ab_adt* container) {
    const std::uint64_t vkey = free_key_list_.head();
    containers_.set(vkey, container);
    free_key_list_.pop_front();
}

bool database::erase_container(std::uint64_t vkey) {
    ab_adt* container = container_at(vkey);
    if (container == nullptr) return false;
    containers_.clear(vkey);
    names_.erase(vkey);
    destroy_container(container);
    free_key_list_.push_front(vkey);
    return true;
}

bool database::move_free_to_front(std::uint64_t vkey) {
    if (vkey >= slot_count || !free_key_list_.contains(vkey)) return false;
    free_key_list_.move_to_front(vkey);
    return true;
}

void database::destroy_containers() {
    const std::uint64_t stored = container_count();
    for (std::uint64_t vkey = 0, seen = 0; seen < stored && vkey < slot_count; ++vkey) {
        ab_adt* container = container_at(vkey);
        if (container == nullptr) continue;
        ++seen;
        containers_.clear(vkey);
        destroy_container(container);
    }
}

}  // namespace orin::db::nosql::nosql_db
