#include "binengine/bin_database.h"

#include "binengine/code_tables.h"
#include "core/text_convert.h"
#include "core/type_desc.h"
#include "engine/answer_columns.h"

namespace orin::db::nosql {
namespace {

using nosql_db::put_text_row;
using nosql_db::put_u64_row;
using nosql_db::set_column;

enum kvs_column : std::uint64_t { vkey_column, vkey_hex, count, ctype, ktype, vtype, kvs_column_count };

void make_kvs_columns(result_set& out) {
    const type_desc u64_type = orin::desc_of(element_type::u64);
    const type_desc string_type = orin::desc_of(element_type::string);
    out.resize(kvs_column_count);
    set_column(out, vkey_column, "vkey", u64_type);
    set_column(out, vkey_hex, "vkey(hex)", string_type);
    set_column(out, count, "count", u64_type);
    set_column(out, ctype, "ctype", string_type);
    set_column(out, ktype, "ktype", string_type);
    set_column(out, vtype, "vtype", string_type);
}

void put_kvs_row(result_set& out, std::uint64_t vkey, ab_adt& container) {
    const nosql_db::container_identity& identity = container.identity;
    put_u64_row(out.columns[vkey_column], vkey);
    put_text_row(out.columns[vkey_hex], orin::u64_to_hex(vkey).view());
    put_u64_row(out.columns[count], container.size());
    put_text_row(out.columns[ctype], kind_names[static_cast<std::size_t>(contype_of(identity.kind))]);
    put_text_row(out.columns[ktype], orin::element_type_name(identity.key));
    put_text_row(out.columns[vtype], orin::element_type_name(identity.value));
}

}  // namespace

bin_database::bin_database() : registry_(std::make_unique<nosql_db::container_registry>(slot_count)) {}

bin_database::~bin_database() = default;

bool bin_database::types_at(std::uint64_t vkey, container_types& out) const {
    const ab_adt* container = container_at(vkey);
    if (container == nullptr) return false;
    out.key = type_code_of(container->identity.key);
    out.value = type_code_of(container->identity.value);
    return true;
}

bool bin_database::kvs_all(result_set& out) const {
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
    if (!registry_->peek_free(vkey)) return false;
    nosql_db::put_vkey_answer(out, vkey);
    registry_->store_at_free_head(container.get());
    container.release();
    return true;
}

}  // namespace orin::db::nosql
