// The two indexes of container names: by name (byte order of xstr::compare)
// and by vkey, over one shared name_record per named container. The records
// are owned here; their name bytes are borrowed from the container's own
// name, which must outlive the record (the database erases the record before
// it destroys the container). The named count serves both indexes.
// No lock is taken: the database lock guards every call. Not copyable.
#pragma once

#include <cstdint>

#include "storage/name_index.h"

namespace orin::db::nosql::nosql_db {

using orin::adt::name_record;

class name_indexes {
public:
    name_indexes() = default;
    ~name_indexes() { clear(); }
    name_indexes(const name_indexes&) = delete;
    name_indexes& operator=(const name_indexes&) = delete;

    // The record whose name is exactly text[0, length), or null. The record
    // stays valid until it is erased or the indexes are cleared.
    const name_record* find_by_name(const char* text, std::uint64_t length) const;
    // The record of the container at vkey, or null.
    const name_record* find_by_vkey(std::uint64_t vkey) const;

    // Allocates the record {name, length, vkey} and adds it to both indexes.
    // false: an equal record is present; nothing changed.
    bool insert(const char* name, std::uint64_t length, std::uint64_t vkey);

    // Removes the record of vkey from both indexes and frees it.
    // false: no record for vkey.
    bool erase(std::uint64_t vkey);

    // Frees every record and empties both indexes.
    void clear();

    std::uint64_t named_count() const { return named_count_; }

private:
    orin::adt::name_index name_index_;
    orin::adt::vkey_index vkey_index_;
    std::uint64_t named_count_ = 0;
};

}  // namespace orin::db::nosql::nosql_db
