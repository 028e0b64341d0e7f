// ab_adt: the base of every container. It holds the container header (kind
// name, key and value type descriptors, the container's name and its
// reader/writer lock) and declares the four base operations, slots 0 to 3 of
// the container interface: destroy, size, save, load. The interface template
// adt<K,V> (containers/adt.h) adds slots 4 to 81.
//
// Ownership: the kind name is a static text, never owned; `name` is owned.
// The database owns every container and ends it only through destroy() with
// bit 0 set; nothing else deletes a container (the destructor is protected).
// Thread safety: kind_name, the descriptors and name never change after the
// container is registered, so they may be read freely. Everything behind the
// header is guarded by `lock`, which the operation bodies take themselves
// (shared to read, exclusive to change); callers never take it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/le_codec.h"
#include "core/type_desc.h"
#include "core/xstring.h"
#include "platform/rw_lock.h"

namespace orin::db::nosql::nosql_db {

using orin::type_desc;

struct ab_adt {
    const char* kind_name;           // static kind text, e.g. "map"; not owned
    std::uint64_t kind_name_length;  // bytes of kind_name
    type_desc key_desc;              // element type of the keys
    type_desc value_desc;            // mapped values; u08 for kinds without them
    orin::xstr name;                 // empty when the container has no name
    orin::platform::rw_lock lock;    // guards the kind's data

    ab_adt(const ab_adt&) = delete;
    ab_adt& operator=(const ab_adt&) = delete;

    // Slot 0. Frees the kind's data and the name; with bit 0 of flags set
    // also the object itself (the caller's pointer is then dangling). Takes
    // no lock: only a holder of the database lock in exclusive mode calls it.
    // The base body frees the name alone (the header-only containers).
    virtual void destroy(std::uint32_t flags);

    // Slot 1. Number of elements (a hash kind: its slot count). Base: 0.
    virtual std::uint64_t size();

    // Slot 2. Appends the container record to out: the header through
    // write_header, then the kind's body (little-endian, core/le_codec.h).
    // false: the kind cannot be saved; then nothing was appended.
    // Base: false.
    virtual bool save(std::string& out);

    // Slot 3. Reads the kind's body from in (the header has already been
    // consumed) into this empty container. Every read is checked: false on
    // short data or an impossible length, never allocating for a length
    // larger than what remains; on false the container may hold part of the
    // body and must be destroyed by the caller. Base: false, reads nothing.
    virtual bool load(orin::byte_reader& in);

    // Frees the name's bytes and leaves it empty; the object stays. Used to
    // undo a half-built container before it is freed.
    void destroy_base();

    // Replaces the name by a copy of the bytes text[0..length). An empty text
    // leaves the name empty (no buffer is kept).
    // requires: text != nullptr when length > 0.
    void set_name(const char* text, std::uint64_t length);

    // Appends the record header: u64 kind name length, the kind name's bytes
    // (no terminator), key_desc and value_desc as 3 bytes each. Takes no
    // lock: the caller (a save body) holds the container's lock.
    void write_header(std::string& out) const;

    std::string_view kind() const { return {kind_name, static_cast<std::size_t>(kind_name_length)}; }

protected:
    // kind must be a static text; the name starts empty and the lock unlocked.
    ab_adt(std::string_view kind, type_desc key, type_desc value);
    virtual ~ab_adt();
};

}  // namespace orin::db::nosql::nosql_db
