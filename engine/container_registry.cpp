/*
 * Keeps a vkey free exactly when its slot is empty. store_at_free_head fills the head slot and
 * pops it, so peek_free tells a creator its vkey in advance; take empties a slot and pushes its
 * vkey back at the front for the next store. destroy_all empties each slot and destroys its
 * container but leaves the free list alone, so clear refills the list afterwards.
 */
#include "engine/container_registry.h"

#include <new>

namespace orin::db::nosql::nosql_db {
namespace {

// Turns a failed try_create into std::bad_alloc, which the constructor lets escape.
orin::pointer_cell_table<ab_adt> make_table(std::uint64_t slot_count) {
    orin::pointer_cell_table<ab_adt> table;
    if (!table.try_create(slot_count)) throw std::bad_alloc();
    return table;
}

}  // namespace

container_registry::container_registry(std::uint64_t slot_count, std::uint64_t slot_memory_limit)
    : slot_memory_(slot_memory_limit), containers_(make_table(slot_count)), free_keys_(slot_count) {}

container_registry::~container_registry() { destroy_all(); }

bool container_registry::peek_free(std::uint64_t& vkey) const {
    if (free_keys_.is_empty()) return false;
    vkey = free_keys_.head();
    return true;
}

void container_registry::store_at_free_head(ab_adt* container) {
    containers_.set(free_keys_.head(), container);
    free_keys_.pop_front();
}

ab_adt* container_registry::take(std::uint64_t vkey) {
    ab_adt* container = at(vkey);
    if (container == nullptr) return nullptr;
    containers_.clear(vkey);
    free_keys_.push_front(vkey);
    return container;
}

bool container_registry::move_free_to_front(std::uint64_t vkey) {
    if (vkey >= slot_count() || !free_keys_.contains(vkey)) return false;
    free_keys_.move_to_front(vkey);
    return true;
}

void container_registry::clear() {
    destroy_all();
    free_keys_.fill();
}

void container_registry::destroy_all() {
    for_each([this](std::uint64_t vkey, ab_adt& container) {
        containers_.clear(vkey);
        container.destroy();
    });
}

}  // namespace orin::db::nosql::nosql_db
