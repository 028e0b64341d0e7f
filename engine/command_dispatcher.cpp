#include "engine/command_dispatcher.h"

#include <new>
#include <string_view>

#include "engine/create_command.h"
#include "engine/database_file.h"
#include "engine/registry_verbs.h"
#include "engine/typed_verbs.h"

namespace orin::db::nosql::nosql_db {
namespace {

using orin::platform::scalable_exclusive_guard;
using orin::platform::scalable_shared_guard;

bool run_shared(database& db, char verb, const char* text, std::uint64_t length, result_set& out) {
    scalable_shared_guard guard(db.lock);
    switch (verb) {
        case 'g': return verb_get(db, text, length, out);
        case 's': return verb_set(db, text, length, out);
        case 'i': return verb_ins(db, text, length);
        case 'd': return verb_del(db, text, length);
        case 'k': return verb_kvs(db, text, length, out);
        case 'b': return backup(db, text, length);
        default: return false;
    }
}

bool run_exclusive(database& db, char verb, const char* text, std::uint64_t length, result_set& out) {
    scalable_exclusive_guard guard(db.lock);
    switch (verb) {
        case 'e': return verb_erase(db, text, length, out);
        case 'c':
            // "clear" is the one verb told apart by more than its first byte;
            // no create form is 5 bytes long.
            if (std::string_view(text, length) == "clear") {
                db.clear();
                return true;
            }
            return verb_create(db, text, length, out);
        default: return false;
    }
}

bool run_verb(database& db, const char* text, std::uint64_t length, result_set& out) {
    const char verb = text[0];
    switch (verb) {
        case 'g':
        case 's':
        case 'i':
        case 'd':
        case 'k':
        case 'b':
            return run_shared(db, verb, text, length, out);
        case 'e':
        case 'c':
            return run_exclusive(db, verb, text, length, out);
        case 'r':
            // Reads and builds without the lock; takes it only for the swap.
            return restore(db, text, length);
        default:
            return false;
    }
}

}  // namespace

bool command_dispatcher(database& db, const char* text, std::uint64_t length, result_set& out) {
    if (text == nullptr || length == 0) return false;
    try {
        return run_verb(db, text, length, out);
    } catch (const std::bad_alloc&) {
        // The one place where running out of memory becomes a refusal: every
        // change leaves its container as it was when an allocation fails, the
        // guards have released the locks, and a part-built answer is dropped.
        out.destroy();
        return false;
    }
}

}  // namespace orin::db::nosql::nosql_db
