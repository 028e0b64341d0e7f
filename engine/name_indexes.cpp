/*
 * Keeps each container's name record in two indexes at once. insert adds a record to both indexes
 * or to neither, and erase takes it out of both before freeing it. clear frees the records by
 * walking the vkey index.
 */
#include "engine/name_indexes.h"

#include <memory>

namespace orin::db::nosql::nosql_db {

const name_record* name_indexes::find_by_name(const char* text, std::uint64_t length) const {
    const auto* node = orin::adt::find_name(name_index_, text, length);
    return node == nullptr ? nullptr : node->key;
}

const name_record* name_indexes::find_by_vkey(std::uint64_t vkey) const {
    const auto* node = orin::adt::find_vkey(vkey_index_, vkey);
    return node == nullptr ? nullptr : node->key;
}

bool name_indexes::insert(const char* name, std::uint64_t length, std::uint64_t vkey) {
    // Both lookups come first, so a name or vkey already present is refused before anything is
    // allocated.
    if (find_by_name(name, length) != nullptr || find_by_vkey(vkey) != nullptr) return false;
    auto record = std::make_unique<name_record>(name_record{name, length, vkey});
    // The unique_ptr frees the record if either insert fails or throws; release runs only after
    // both succeed, when the indexes own it.
    if (!name_index_.insert_item({record.get(), {}})) return false;
    try {
        if (!vkey_index_.insert_item({record.get(), {}})) {
            name_index_.erase_key(record.get());
            return false;
        }
    } catch (...) {
        name_index_.erase_key(record.get());
        throw;
    }
    record.release();
    ++named_count_;
    return true;
}

bool name_indexes::erase(std::uint64_t vkey) {
    const auto* node = orin::adt::find_vkey(vkey_index_, vkey);
    if (node == nullptr) return false;
    name_record* record = node->key;
    name_index_.erase_key(record);
    vkey_index_.erase_key(record);
    delete record;
    --named_count_;
    return true;
}

void name_indexes::clear() {
    // Both indexes point to the same records, so each record is deleted once, through the vkey
    // index, before both drop their nodes.
    for (auto* node = vkey_index_.first(); node != nullptr; node = node->next()) delete node->key;
    name_index_.clear();
    vkey_index_.clear();
    named_count_ = 0;
}

}  // namespace orin::db::nosql::nosql_db
