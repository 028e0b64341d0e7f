// bin_database: the database of the binary-command engine. It owns
// 1,048,576 container slots addressed by vkey (no names: a vkey is the only
// address), the free vkeys in the order creation takes them (ascending after
// start and clear; erase puts a vkey back at the front, restore moves each
// stored vkey there before creating its container), and the database lock.
// The containers are the text engine's (containers/), seen through their
// typed identity; the binary kind and type codes are derived from it
// (binengine/code_tables.h).
//
// Invariants: those of container_registry (a vkey is free exactly once iff
// its slot is empty; every vkey is below slot_count).
// Thread safety: every member function requires `lock`, shared for the
// const ones and exclusive for the others; the command handlers take it
// (binengine/command_handlers.h). Not copyable: one per hosting program,
// and restore builds a second one and swaps its contents in.
#pragma once

#include <cstdint>
#include <memory>

#include "binengine/plain_encoders.h"
#include "containers/ab_adt.h"
#include "core/result_set.h"
#include "engine/container_registry.h"
#include "platform/scalable_rw_lock.h"

namespace orin::db::nosql {

using nosql_db::ab_adt;
using nosql_db::owned_container;
using orin::result_set;

class bin_database final : public container_type_lookup {
public:
    // Number of container slots; every vkey is below it.
    static constexpr std::uint64_t slot_count = 1'048'576;

    // Every slot empty, the free vkeys 0 .. slot_count - 1 ascending. The
    // slot tables of its hash containers together may take at most the
    // machine's physical memory, or slot_memory_limit bytes. Throws
    // std::bad_alloc when the table cannot be had.
    bin_database();
    explicit bin_database(std::uint64_t slot_memory_limit);
    ~bin_database() override;
    bin_database(const bin_database&) = delete;
    bin_database& operator=(const bin_database&) = delete;

    // The container at vkey, or null (vkey out of range or empty slot).
    ab_adt* container_at(std::uint64_t vkey) const { return registry_->at(vkey); }
    // Number of containers stored.
    std::uint64_t container_count() const { return registry_->count(); }
    // The slots and free vkeys, for walks in ascending vkey order.
    const nosql_db::container_registry& containers() const { return *registry_; }

    // What the slot tables of the hash containers are charged to; it moves
    // with them when a restore swaps contents in.
    nosql_db::slot_memory_account& slot_memory() { return registry_->slot_memory(); }
    // Its limit: fixed at construction, so it may be read without the lock.
    std::uint64_t slot_memory_limit() const { return slot_memory_limit_; }

    // The binary type codes of the container at vkey (the word form reads
    // them). false: vkey out of range or empty slot.
    bool types_at(std::uint64_t vkey, container_types& out) const override;

    // kvs: every container, one row each in ascending vkey order, under the
    // six columns "vkey" (u64), "vkey(hex)", "count" (u64: the container's
    // size), "ctype" (short kind name), "ktype" and "vtype" (type names);
    // no column at all when the database is empty. Always true.
    bool kvs_all(result_set& out) const;
    // kvs of one vkey: the six columns and its row. false: no container
    // there (nothing written).
    bool kvs_one(std::uint64_t vkey, result_set& out) const;

    // Destroys the container at vkey, puts vkey at the front of the free
    // list and answers one column "erase vkey" (u64) holding it. false: no
    // container there; nothing changed.
    bool erase(std::uint64_t vkey, result_set& out);

    // Destroys every container and frees every vkey again, ascending.
    void clear();

    // Stores a new container at the vkey at the head of the free list and
    // answers the columns "vkey" and "vkey(hex)" with one row for it (after
    // the rows `out` held). The answer is written before the database
    // changes, so running out of memory (std::bad_alloc) stores nothing.
    // false: no vkey is free; nothing changed. On true the database owns
    // the container (`container` is empty).
    // requires: container holds a container.
    bool store_new(owned_container& container, result_set& out);

    // True iff a vkey is free for the next store_new.
    bool has_free_vkey() const { return !registry_->free_keys().is_empty(); }

    // Moves vkey to the front of the free list, so that the next store_new
    // takes exactly it. false: vkey out of range or in use.
    bool move_free_to_front(std::uint64_t vkey) { return registry_->move_free_to_front(vkey); }

    // Exchanges every container and free vkey with `other` (each lock stays
    // with its object). Allocates nothing; cannot fail.
    void swap_contents(bin_database& other) noexcept { registry_.swap(other.registry_); }

    // The database lock. Writers are preferred; not recursive.
    orin::platform::scalable_rw_lock lock;

private:
    std::uint64_t slot_memory_limit_;
    std::unique_ptr<nosql_db::container_registry> registry_;
};

}  // namespace orin::db::nosql
