#include "binengine/bin_database_file.h"

#include <cassert>
#include <cstdint>
#include <span>

#include "binengine/code_tables.h"
#include "binengine/create/create_table.h"
#include "containers/element_codec.h"
#include "core/le_codec.h"
#include "engine/database_file_format.h"
#include "engine/database_file_io.h"

namespace orin::db::nosql {
namespace {

using nosql_db::put_le;
using nosql_db::put_u64;

// contype, key type_desc, value type_desc.
constexpr std::size_t record_header_bytes = 7;
// The shortest record: vkey, header, an empty body's count.
constexpr std::uint64_t min_record_bytes = 8 + record_header_bytes + 8;

bool is_hash(contype kind) { return kind == contype::hashtable || kind == contype::hashmap; }

void put_record_header(std::string& out, const ab_adt& container) {
    const nosql_db::container_identity& identity = container.identity;
    put_le(out, static_cast<std::uint8_t>(contype_of(identity.kind)), 1);
    for (const type_desc desc : {orin::desc_of(identity.key), orin::desc_of(identity.value)}) {
        put_le(out, desc.size_code, 1);
        put_le(out, desc.sign_class, 1);
        put_le(out, desc.value_class, 1);
    }
}

// A hashtable entry is {u64, key in its width}; the text engine's body
// holds the key's bits zero-extended in the u64, this file the key
// sign-extended. Rewrites the u64 of every entry of the body at `body`
// (slot count, n, entries) for keys of `width` bytes.
void sign_extend_hashtable_entries(std::string& out, std::size_t body, std::size_t width) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    const std::uint64_t n = orin::decode_u64(bytes + body + 8);
    std::size_t entry = body + 16;
    for (std::uint64_t i = 0; i < n; ++i, entry += 8 + width) {
        std::uint64_t key = 0;
        for (std::size_t b = width; b-- > 0;) key = key << 8 | bytes[entry + 8 + b];
        const std::uint64_t sign = std::uint64_t{1} << (8 * width - 1);
        orin::encode_u64(bytes + entry, (key ^ sign) - sign);
    }
}

// Appends one container's record (after its vkey): the binary header, then
// the body its save writes after the text engine's header.
void put_container_record(std::string& out, ab_adt& container) {
    const std::size_t start = out.size();
    if (!nosql_db::has_typed_interface(container.identity.kind)) {
        put_record_header(out, container);
        put_u64(out, 0);  // slot count
        put_u64(out, 0);  // entries
        return;
    }
    std::string text_header;
    container.write_header(text_header);
    const bool saved = container.save(out);
    assert(saved && out.compare(start, text_header.size(), text_header) == 0);
    (void)saved;
    std::string header;
    put_record_header(header, container);
    out.replace(start, text_header.size(), header);
    const type_desc key = orin::desc_of(container.identity.key);
    if (contype_of(container.identity.kind) == contype::hashtable && key.sign_class == 0) {
        sign_extend_hashtable_entries(out, start + header.size(), std::size_t{1} << key.size_code);
    }
}

bool get_type_code(orin::byte_reader& in, std::uint8_t& code) {
    type_desc desc;
    if (!in.get_u8(desc.size_code) || !in.get_u8(desc.sign_class) || !in.get_u8(desc.value_class)) return false;
    code = type_code_of(desc);
    return code != no_type_code;
}

// One record: the container is rebuilt at its vkey through the create
// dispatch, from the kind and types the header names, and reads its body.
bool load_record(bin_database& fresh, orin::byte_reader& in) {
    std::uint64_t vkey = 0;
    std::uint8_t kind = 0;
    std::uint8_t key_code = 0;
    std::uint8_t value_code = 0;
    if (!in.get_u64(vkey) || !fresh.move_free_to_front(vkey)) return false;  // out of range or repeated
    if (!in.get_u8(kind) || kind >= contype_count) return false;
    if (!get_type_code(in, key_code) || !get_type_code(in, value_code)) return false;
    std::uint64_t slot_count = 0;
    if (is_hash(static_cast<contype>(kind)) && !in.get_u64(slot_count)) return false;
    orin::result_set scratch;
    if (!create_container(fresh, scratch, kind, key_code, value_code, slot_count)) return false;
    ab_adt* container = fresh.container_at(vkey);
    if (container == nullptr) return false;
    if (nosql_db::has_typed_interface(container->identity.kind)) return container->load(in);
    std::uint64_t entries = 0;
    return in.get_u64(entries) && entries == 0;
}

}  // namespace

void put_bin_database_file(const bin_database& db, std::string& out) {
    out.append(nosql_db::database_file_magic);
    put_le(out, nosql_db::database_file_version, 1);
    put_u64(out, db.container_count());
    db.containers().for_each([&out](std::uint64_t vkey, ab_adt& container) {
        put_u64(out, vkey);
        put_container_record(out, container);
    });
}

bool backup_database(const bin_database& db, std::string_view path) {
    std::string bytes;
    put_bin_database_file(db, bytes);
    return nosql_db::write_new_file(path, bytes);
}

bool load_bin_database_file(bin_database& fresh, std::string_view bytes) {
    constexpr std::string_view magic = nosql_db::database_file_magic;
    if (bytes.substr(0, magic.size()) != magic || bytes.size() < nosql_db::database_file_prefix_bytes ||
        bytes[magic.size()] != static_cast<char>(nosql_db::database_file_version)) {
        return false;
    }
    orin::byte_reader in(bytes.data(), bytes.size());
    std::span<const std::uint8_t> prefix;
    std::uint64_t count = 0;
    if (!in.get_bytes(nosql_db::database_file_prefix_bytes, prefix) || !in.get_u64(count)) return false;
    if (count > in.remaining() / min_record_bytes) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!load_record(fresh, in)) return false;
    }
    return true;
}

bool restore_database(bin_database& db, std::string_view path) {
    std::string bytes;
    if (!nosql_db::read_database_file(path, bytes)) return false;
    bin_database fresh(db.slot_memory_limit());  // weighed as the database it will become
    if (!load_bin_database_file(fresh, bytes)) return false;
    {
        orin::platform::scalable_exclusive_guard guard(db.lock);
        db.swap_contents(fresh);
    }
    return true;  // the replaced containers go with `fresh`, after the lock is released
}

}  // namespace orin::db::nosql
