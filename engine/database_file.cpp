/*
 * Serializes the whole database and rebuilds it. put_database_file walks the containers in
 * ascending vkey order, writes a name and a vkey for each, and lets the container append its own
 * header and body. restore builds every record into a fresh database through the create path that
 * commands use. Only after all records succeed does it swap the result into the live database
 * under the exclusive lock, so a failure part way leaves the live database untouched.
 */
#include "engine/database_file.h"

#include <span>
#include <string_view>

#include "containers/element_codec.h"
#include "core/le_codec.h"
#include "core/type_desc.h"
#include "engine/command_tokens.h"
#include "engine/create_command.h"
#include "engine/database_file_format.h"
#include "engine/database_file_io.h"
#include "platform/scalable_rw_lock.h"

namespace orin::db::nosql::nosql_db {
namespace {

bool get_text(orin::byte_reader& in, std::uint64_t length, std::string_view& out) {
    std::span<const std::uint8_t> bytes;
    if (!in.get_bytes(length, bytes)) return false;
    out = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

bool get_length_prefixed(orin::byte_reader& in, std::string_view& out) {
    std::uint64_t length = 0;
    return in.get_u64(length) && get_text(in, length, out);
}

bool get_type_desc(orin::byte_reader& in, orin::type_desc& out) {
    return in.get_u8(out.size_code) && in.get_u8(out.sign_class) && in.get_u8(out.value_class);
}

// The element type of a descriptor, when it is exactly the descriptor of
// one of the 14 (a stored code outside them is a damaged file).
bool stored_type_of(orin::type_desc desc, orin::element_type& out) {
    return orin::element_type_of(desc, out) && orin::desc_of(out) == desc;
}

bool is_hash_kind(container_kind kind) {
    return kind == container_kind::hashtable || kind == container_kind::hashmap;
}

// One container record: rebuilds the container at its vkey through the
// create path, from the kind and types the record names, then lets it read
// its own body.
bool restore_record(database& db, orin::byte_reader& in) {
    typed_create_request request;
    std::uint64_t vkey = 0;
    if (!get_length_prefixed(in, request.name) || !in.get_u64(vkey)) return false;
    // This runs before create so that create_container takes exactly this vkey. It also refuses a
    // vkey that is out of range or already taken by an earlier record.
    if (!db.move_free_to_front(vkey)) return false;
    std::string_view kind_name;
    orin::type_desc key_desc;
    orin::type_desc value_desc;
    if (!get_length_prefixed(in, kind_name) || !get_type_desc(in, key_desc) ||
        !get_type_desc(in, value_desc)) {
        return false;
    }
    adt_request& wanted = request.container;
    if (!kind_of_name(kind_name, wanted.kind) || !stored_type_of(key_desc, wanted.key) ||
        !stored_type_of(value_desc, wanted.value)) {
        return false;
    }
    // A hash body begins with its slot count. Restore reads it here to size the new container, and
    // load then reads the rest of the body.
    if (is_hash_kind(wanted.kind) && !in.get_u64(wanted.slot_count)) return false;
    // create_container reports into a result set as a command would. Restore has no answer to
    // give, so the set is destroyed whatever the outcome.
    result_set scratch;
    const bool created = create_container(db, request, scratch);
    scratch.destroy();
    if (!created) return false;
    ab_adt* container = db.container_at(vkey);
    return container != nullptr && container->load(in);
}

bool restore_records(database& db, orin::byte_reader& in) {
    std::uint64_t count = 0;
    if (!in.get_u64(count)) return false;
    // Every record takes at least database_record_min_bytes (30). With 300 bytes left, any count
    // above 10 is refused before a single record is read.
    if (count > in.remaining() / database_record_min_bytes) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!restore_record(db, in)) return false;
    }
    return true;
}

}  // namespace

void put_database_file(const database& db, std::string& out) {
    std::string records;
    std::uint64_t saved = 0;
    db.for_each_container([&](std::uint64_t vkey, ab_adt& container) {
        const std::size_t record_start = records.size();
        const name_record* name = db.name_at(vkey);
        const std::string_view name_bytes =
            name == nullptr ? std::string_view{} : std::string_view(name->name, name->length);
        put_u64(records, name_bytes.size());
        records.append(name_bytes);
        put_u64(records, vkey);
        if (container.save(records)) {
            ++saved;
        } else {
            // Cuts away the name and vkey already written and anything save appended, so a skipped
            // container leaves no bytes and is not counted.
            records.resize(record_start);
        }
    });
    out.reserve(out.size() + database_file_header_bytes + records.size());
    out.append(database_file_magic);
    put_le(out, database_file_version, 1);
    put_u64(out, saved);
    out.append(records);
}

bool backup(database& db, const char* text, std::uint64_t length) {
    command_tokens tokens;
    if (!tokens.split(text, length) || tokens.count != 2) return false;
    std::string bytes;
    put_database_file(db, bytes);
    return write_new_file(token_view(tokens[1]), bytes);
}

bool restore(database& db, const char* text, std::uint64_t length) {
    command_tokens tokens;
    if (!tokens.split(text, length) || tokens.count != 2) return false;
    std::string bytes;
    if (!read_database_file(token_view(tokens[1]), bytes)) return false;
    orin::byte_reader in(bytes.data(), bytes.size());
    std::span<const std::uint8_t> header;
    // Skips the magic and version so that the reader stands at the count.
    in.get_bytes(database_file_prefix_bytes, header);  // checked by read_database_file
    database fresh(db.slot_memory_limit());  // weighed as the database it will become
    if (!restore_records(fresh, in)) return false;
    {
        // The lock is held only for the swap. Reading and building happened without it, so other
        // commands ran meanwhile.
        orin::platform::scalable_exclusive_guard guard(db.lock);
        db.swap_contents(fresh);
    }
    return true;  // the replaced contents go with `fresh`, after the lock is released
}

}  // namespace orin::db::nosql::nosql_db
