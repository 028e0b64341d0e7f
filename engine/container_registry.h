// container_registry: the containers of one database by vkey. It owns the
// container table (a slot per vkey, each empty or holding one container),
// the list of free vkeys and the account its hash containers' slot tables
// are charged to, and destroys every container it still holds when it goes. Both engines' databases keep their containers in one: the
// text engine's adds the name indexes around it, the binary engine's uses
// it as it is.
//
// Invariants: a vkey is in the free list exactly once iff its slot is
// empty; every vkey is below slot_count().
// No lock: the owning database's lock guards every call (shared for the
// const ones, exclusive for the others). Not copyable.
#pragma once

#include <cstdint>
#include <memory>

#include "containers/ab_adt.h"
#include "containers/slot_table.h"
#include "core/pointer_cell_table.h"
#include "engine/free_vkey_list.h"

namespace orin::db::nosql::nosql_db {

// Owns a new container until a registry takes it (release()), and ends it
// with destroy() otherwise.
struct container_destroyer {
    void operator()(ab_adt* container) const { container->destroy(); }
};
using owned_container = std::unique_ptr<ab_adt, container_destroyer>;

class container_registry {
public:
    // Every slot empty, the free list holding 0 .. slot_count - 1 ascending
    // from the head; the slot tables charged to slot_memory() may take at
    // most slot_memory_limit bytes. Throws std::bad_alloc when the table
    // cannot be had.
    container_registry(std::uint64_t slot_count, std::uint64_t slot_memory_limit);
    // Destroys every container still stored.
    ~container_registry();
    container_registry(const container_registry&) = delete;
    container_registry& operator=(const container_registry&) = delete;

    std::uint64_t slot_count() const { return containers_.slot_count; }
    // Number of containers stored.
    std::uint64_t count() const { return slot_count() - free_keys_.count(); }
    // The free vkeys, in the order creation hands them out.
    const free_vkey_list& free_keys() const { return free_keys_; }
    // What the slot tables of the hash containers built for this registry
    // are charged to (adt_request::slot_memory).
    slot_memory_account& slot_memory() { return slot_memory_; }

    // The container at vkey, or null (vkey out of range or empty slot).
    ab_adt* at(std::uint64_t vkey) const { return containers_.get(vkey); }

    // Calls visit(vkey, container&) for every stored container in ascending
    // vkey order; the walk ends once every stored container was visited.
    // visit must not add or remove containers.
    template <typename Visit>
    void for_each(Visit&& visit) const {
        const std::uint64_t stored = count();
        for (std::uint64_t vkey = 0, seen = 0; seen < stored && vkey < slot_count(); ++vkey) {
            ab_adt* container = at(vkey);
            if (container == nullptr) continue;
            ++seen;
            visit(vkey, *container);
        }
    }

    // The vkey the next store takes. false: no vkey is free.
    bool peek_free(std::uint64_t& vkey) const;

    // Stores a container under the vkey at the head of the free list, then
    // takes that vkey off the list; the registry owns the container from
    // here. The slot's cell is made first, so an allocation failure throws
    // std::bad_alloc with nothing changed.
    // requires: the free list is not empty and its head slot is empty.
    void store_at_free_head(ab_adt* container);

    // Takes the container at vkey out of the table and pushes vkey at the
    // front of the free list (the next store reuses it). The caller owns the
    // container from here. null: no container at vkey; nothing changed.
    ab_adt* take(std::uint64_t vkey);

    // Moves vkey to the front of the free list, so that the next store
    // takes exactly it. false: vkey is out of range or in use.
    bool move_free_to_front(std::uint64_t vkey);

    // Destroys every container (ascending vkeys) and lists every vkey
    // again, ascending from the head.
    void clear();

private:
    slot_memory_account slot_memory_;  // first: it outlives every table
    // Each occupied slot points to a cell holding the container's address;
    // destroy_all destroys the containers themselves.
    orin::pointer_cell_table<ab_adt> containers_;
    free_vkey_list free_keys_;

    void destroy_all();
};

}  // namespace orin::db::nosql::nosql_db
