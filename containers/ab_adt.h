// ab_adt: the base of every container. It holds the container's identity
// (kind and element types as enums), the header that the commands answer
// and the database file records (kind name, key and value type
// descriptors, all three derived from the identity), the container's name
// and its reader/writer lock, and declares the base operations of the container
// interface: free_contents (behind destroy), size, save and load. The
// interface template adt<K,V> (containers/adt.h) adds the get, del, ins and
// set operations.
//
// Ownership: the kind name is a static text, never owned; `name` is owned.
// The database owns every container and ends it only through destroy();
// nothing else deletes a container (the destructor is protected).
// Thread safety: the identity, kind_name, the descriptors and name never
// change after the container is registered, so they may be read freely. Everything behind the
// header is guarded by `lock`, which the operation bodies take themselves
// (shared to read, exclusive to change); callers never take it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "containers/container_kind.h"
#include "core/le_codec.h"
#include "core/type_desc.h"
#include "core/xstring.h"
#include "platform/rw_lock.h"

namespace orin::db::nosql::nosql_db {

using orin::type_desc;

// What a container is, fixed when it is built: its kind, and the key type K
// and value type V of the adt<K, V> it derives from (V is u08 for the kinds
// without mapped values; every trie is over string and u08). Casts from
// ab_adt to adt<K, V> go by these, and only when has_typed_interface(kind).
// A plain value, meant to be copied.
struct container_identity {
    container_kind kind;
    orin::element_type key;
    orin::element_type value;
};

struct ab_adt {
    const container_identity identity;
    const char* kind_name;           // kind_name_of(identity.kind): static, not owned
    std::uint64_t kind_name_length;  // bytes of kind_name
    type_desc key_desc;              // descriptor of identity.key
    type_desc value_desc;            // descriptor of identity.value
    orin::xstr name;                 // empty when the container has no name
    orin::platform::rw_lock lock;    // guards the kind's data

    ab_adt(const ab_adt&) = delete;
    ab_adt& operator=(const ab_adt&) = delete;

    // Ends the container: free_contents(), then the object itself (the
    // caller's pointer is then dangling). Takes no lock: only a holder of
    // the database lock in exclusive mode calls it.
    void destroy();

    // Frees the kind's data and the name; the object stays, empty. Each kind
    // frees its own data and then calls this base body, which frees the
    // name alone (all that the header-only containers hold). Takes no lock,
    // as destroy.
    virtual void free_contents();

    // Number of elements (a hash kind: its slot count). Base: 0.
    virtual std::uint64_t size();

    // Appends the container record to out: the header through
    // write_header, then the kind's body (little-endian, core/le_codec.h).
    // false: the kind cannot be saved; then nothing was appended.
    // Base: false.
    virtual bool save(std::string& out);

    // Reads the kind's body from in (the header has already been
    // consumed) into this empty container. Every read is checked: false on
    // short data or an impossible length, never allocating for a length
    // larger than what remains; on false the container may hold part of the
    // body and must be destroyed by the caller. Base: false, reads nothing.
    virtual bool load(orin::byte_reader& in);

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
    // The name starts empty and the lock unlocked.
    explicit ab_adt(container_identity built_as);
    virtual ~ab_adt();
};

}  // namespace orin::db::nosql::nosql_db
