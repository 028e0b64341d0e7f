// The database: the registry of every container of one text-command engine.
// It owns the container table (1,048,576 slots addressed by a vkey), the two
// indexes of container names (by name and by vkey, over shared name_records
// that it owns), the named count, the list of free vkeys and the database lock.
//
// Invariants, kept by every verb:
//  1. A vkey is in free_key_list exactly once iff its slot is empty.
//  2. A container with a non-empty name has exactly one name_record, reachable
//     from both indexes; one without a name has none; names are unique.
//  3. A record's name points into its container's own name, which never
//     changes while the container lives; the record goes before the container.
//  4. Every vkey is below slot_count.
//
// Thread safety: every member function requires the database lock, shared for
// lookups and exclusive for changes; the command dispatcher takes it. The
// object is not copyable; one serves each hosting program, and restore
// builds a second one from a file and swaps its contents in.
#pragma once

#include <cstdint>
#include <memory>

#include "containers/ab_adt.h"
#include "containers/slot_table.h"
#include "engine/container_registry.h"
#include "engine/name_indexes.h"
#include "platform/scalable_rw_lock.h"

namespace orin::db::nosql::nosql_db {

struct command_token;

class database {
public:
    // Number of container slots; every vkey is below it.
    static constexpr std::uint64_t slot_count = 1'048'576;

    // Builds the initial state: every slot empty, both indexes empty, the
    // free list holding 0 .. slot_count - 1 ascending from the head. The
    // slot tables of its hash containers together may take at most the
    // machine's physical memory, or slot_memory_limit bytes.
    database();
    explicit database(std::uint64_t slot_memory_limit);
    // Destroys every container still stored.
    ~database();
    database(const database&) = delete;
    database& operator=(const database&) = delete;

    // The record of the container named text[0, length) (whole-text byte
    // equality), or null. Valid until that container is erased.
    const name_record* find_name(const char* text, std::uint64_t length) const;

    // Turns the container token of a command into a vkey: a quoted token by
    // name, a bare one as a decimal or 0x-hexadecimal number that must use
    // the whole token and fit in 64 bits. false: no such name, or not a
    // number. The vkey is not checked against the slot count here.
    bool find_container(const command_token& token, std::uint64_t& vkey) const;

    // The container stored under vkey, or null (vkey out of range or empty slot).
    ab_adt* container_at(std::uint64_t vkey) const;

    // The container the token of a command addresses, or null: find_container
    // plus container_at.
    ab_adt* container_of(const command_token& token, std::uint64_t& vkey) const;

    // The name record of the container at vkey, or null when it has no name.
    const name_record* name_at(std::uint64_t vkey) const;

    // Number of named containers (records in both indexes).
    std::uint64_t named_count() const { return contents_->names.named_count(); }

    // The free vkeys, in the order create hands them out.
    const free_vkey_list& free_keys() const { return contents_->registry.free_keys(); }

    // What the slot tables of this database's hash containers are charged
    // to, and their limit; it moves with them when a restore swaps
    // contents in.
    slot_memory_account& slot_memory() { return contents_->registry.slot_memory(); }

    // The limit of slot_memory(): fixed at construction, so it may be read
    // without the lock.
    std::uint64_t slot_memory_limit() const { return slot_memory_limit_; }

    // Number of containers stored.
    std::uint64_t container_count() const { return contents_->registry.count(); }

    // Calls visit(vkey, container&) for every container in ascending vkey
    // order (container_registry::for_each).
    template <typename Visit>
    void for_each_container(Visit&& visit) const {
        contents_->registry.for_each(visit);
    }

    // Adds a record {name, length, vkey} to both indexes; the name bytes are
    // borrowed from the container's own name. false: an equal record is
    // already indexed (callers rule this out beforehand); nothing changed.
    bool index_name(const char* name, std::uint64_t length, std::uint64_t vkey);

    // Frees every name record and empties both indexes.
    void free_indexes();

    // Destroys every container and returns to the initial state.
    void clear();

    // The lowest free vkey unless an erase or a restore put another at the
    // front. false: no vkey is free.
    bool peek_free_vkey(std::uint64_t& vkey) const;

    // Stores a new container under the vkey at the head of the free list and
    // takes that vkey off the list; the database owns the container from here.
    // An allocation failure throws std::bad_alloc and stores nothing.
    // requires: the free list is not empty and its head slot is empty.
    void store_at_free_head(ab_adt* container);

    // Removes the container at vkey from the table and from the name indexes,
    // destroys it and pushes vkey at the front of the free list (the next
    // create reuses it). false: no container at vkey.
    bool erase_container(std::uint64_t vkey);

    // Moves vkey to the front of the free list so that the next create takes
    // exactly it. false: vkey is out of range or in use.
    bool move_free_to_front(std::uint64_t vkey);

    // Exchanges every container, name record and free vkey with `other`
    // (each lock stays with its own object). Allocates nothing; cannot fail.
    // requires: this lock held exclusively; `other` is used by no one else.
    void swap_contents(database& other) noexcept { contents_.swap(other.contents_); }

    // The database lock; the dispatcher takes it for every command. Every
    // command takes it, most of them shared, so its readers must not contend.
    orin::platform::scalable_rw_lock lock;

private:
    // Everything that restore replaces at once. Its destructor frees the
    // name records, then (the registry's) every container still stored.
    struct contents {
        explicit contents(std::uint64_t slot_memory_limit) : registry(slot_count, slot_memory_limit) {}
        ~contents() { names.clear(); }
        contents(const contents&) = delete;
        contents& operator=(const contents&) = delete;

        container_registry registry;
        name_indexes names;
    };

    std::uint64_t slot_memory_limit_;
    std::unique_ptr<contents> contents_;
};

}  // namespace orin::db::nosql::nosql_db
