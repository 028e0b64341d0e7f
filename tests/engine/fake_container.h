// A test-only container: an ab_adt whose body is a byte payload, so the
// database-level verbs (kvs, erase, clear, backup) can be tested without a
// real container kind. Its size is the payload's length; save writes the
// header, the payload length and the payload unless `saves` is false.
// It derives from ab_adt alone: no get, set, ins or del may reach one whose
// kind has a typed interface (the dispatch would take it for an adt).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "containers/ab_adt.h"
#include "containers/element_codec.h"
#include "core/type_desc.h"
#include "engine/database.h"

namespace orin::db::nosql::nosql_db::testing {

struct fake_container : ab_adt {
    std::string payload;
    bool saves = true;

    explicit fake_container(container_kind kind = container_kind::map,
                            orin::element_type key = orin::element_type::i32,
                            orin::element_type value = orin::element_type::string)
        : ab_adt(container_identity{kind, key, value}) {}

    std::uint64_t size() override { return payload.size(); }

    bool save(std::string& out) override {
        if (!saves) return false;
        write_header(out);
        put_u64(out, payload.size());
        out += payload;
        return true;
    }
};

// Registers a new fake under the next free vkey (and the name, when given)
// the way create does, and answers the vkey.
inline std::uint64_t add_fake(database& db, fake_container* container, std::string_view name = {}) {
    std::uint64_t vkey = 0;
    if (!db.peek_free_vkey(vkey)) return database::slot_count;
    if (!name.empty()) {
        container->set_name(name.data(), name.size());
        db.index_name(container->name.data, container->name.size, vkey);
    }
    db.store_at_free_head(container);
    return vkey;
}

}  // namespace orin::db::nosql::nosql_db::testing
