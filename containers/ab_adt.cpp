#include "containers/ab_adt.h"

#include <cstring>

#include "containers/element_codec.h"

namespace orin::db::nosql::nosql_db {

ab_adt::ab_adt(container_identity built_as)
    : identity(built_as),
      kind_name(kind_name_of(built_as.kind).data()),
      kind_name_length(kind_name_of(built_as.kind).size()),
      key_desc(orin::desc_of(built_as.key)),
      value_desc(orin::desc_of(built_as.value)) {}

ab_adt::~ab_adt() = default;

void ab_adt::destroy() {
    free_contents();
    // delete this runs the virtual destructor, so the most-derived object is freed; no member may
    // be touched after this line.
    delete this;
}

void ab_adt::free_contents() { name = orin::xstr{}; }

std::uint64_t ab_adt::size() { return 0; }

bool ab_adt::save(std::string&) { return false; }

bool ab_adt::load(orin::byte_reader&) { return false; }

void ab_adt::set_name(const char* text, std::uint64_t length) {
    if (length == 0) {
        name = orin::xstr{};
        return;
    }
    orin::xstr copy;
    // resize answers the buffer that memcpy fills; the copy is complete before it replaces name,
    // so the old name stays until then.
    std::memcpy(copy.resize(length, 0), text, length);
    name = std::move(copy);
}

void ab_adt::write_header(std::string& out) const {
    put_u64(out, kind_name_length);
    out.append(kind_name, static_cast<std::size_t>(kind_name_length));
    // Key before value, each as size code, sign class and value class, one byte apiece.
    for (const type_desc& desc : {key_desc, value_desc}) {
        put_le(out, desc.size_code, 1);
        put_le(out, desc.sign_class, 1);
        put_le(out, desc.value_class, 1);
    }
}

}  // namespace orin::db::nosql::nosql_db
