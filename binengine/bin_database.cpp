/*
 * Implements the binary engine's database over a container_registry sized to slot_count slots and
 * the slot-memory limit. kvs answers reuse the text engine's listing columns and rows, with the
 * binary kind names from kind_names. Commands that change the database write their answer into
 * `out` before touching the registry. So running out of memory while answering leaves every slot
 * and free vkey unchanged.
 */
#include "binengine/bin_database.h"

#include "binengine/code_tables.h"
#include "core/type_desc.h"
#include "engine/answer_columns.h"

namespace orin::db::nosql {
namespace {

constexpr std::uint64_t kvs_column_count = 6;

void make_kvs_columns(result_set& out) {
    out.resize(kvs_column_count);
    nosql_db::set_listing_columns(out, 0);
}

void put_kvs_row(result_set& out, std::uint64_t vkey, ab_adt& container) {
    const nosql_db::container_identity& identity = container.identity;
    nosql_db::put_listing_row(out, 0, vkey, container.size(),
                              kind_names[static_cast<std::size_t>(contype_of(identity.kind))],
                              orin::type_desc_name(container.key_desc), orin::type_desc_name(container.value_desc));
}

}  // namespace

bin_database::bin_database() : bin_database(nosql_db::slot_memory_account().limit()) {}

bin_database::bin_database(std::uint64_t slot_memory_limit)
    : slot_memory_limit_(slot_memory_limit),
      registry_(std::make_unique<nosql_db::container_registry>(slot_count, slot_memory_limit)) {}

bin_database::~bin_database() = default;

bool bin_database::types_at(std::uint64_t vkey, container_types& out) const {
    const ab_adt* container = container_at(vkey);
    if (container == nullptr) return false;
    out.key = type_code_of(container->identity.key);
    out.value = type_code_of(container->identity.value);
    return true;
}

bool bin_database::kvs_all(result_set& out) const {
    // An empty database answers true with `out` untouched: no columns at all, not just no rows.
    if (container_count() == 0) return true;
    make_kvs_columns(out);
    registry_->for_each([&out](std::uint64_t vkey, ab_adt& container) { put_kvs_row(out, vkey, container); });
    return true;
}

bool bin_database::kvs_one(std::uint64_t vkey, result_set& out) const {
    ab_adt* container = container_at(vkey);
    if (container == nullptr) return false;
    make_kvs_columns(out);
    put_kvs_row(out, vkey, *container);
    return true;
}

bool bin_database::erase(std::uint64_t vkey, result_set& out) {
    if (container_at(vkey) == nullptr) return false;
    // The answer first: erasing allocates nothing, so the command cannot
    // fail once the container is gone.
    nosql_db::put_erase_answer(out, vkey);
    registry_->take(vkey)->destroy();
    return true;
}

void bin_database::clear() { registry_->clear(); }

bool bin_database::store_new(owned_container& container, result_set& out) {
    std::uint64_t vkey = 0;
    // peek_free only reads the head of the free list; store_at_free_head takes that vkey only
    // after the answer is written.
    if (!registry_->peek_free(vkey)) return false;
    nosql_db::put_vkey_answer(out, vkey);
    registry_->store_at_free_head(container.get());
    // Released only after the registry holds the pointer, so the caller's owned_container no
    // longer frees what the database now owns.
    container.release();
    return true;
}

}  // namespace orin::db::nosql
