// The C entry points of libvyr_bin_embed.so. Every one is a command
// boundary: no exception crosses into the C host; a command that is
// refused, or that runs out of memory, releases its result set and answers
// NULL. The C side sees the result records as opaque types; the casts here
// are where those names meet the engine's own records.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "binembed/embedded_bin_engine.h"
#include "binembed/vyr_bin_embed.h"
#include "binengine/command_handlers.h"
#include "binengine/run_text_command.h"
#include "core/result_set.h"

namespace {

using orin::db::nosql::bin_database;

// The database a command may run on, or null when the text is refused
// before anything runs (NULL text, a length of 0 or below, no database).
bin_database* database_for(const void* text, int length) {
    if (text == nullptr || length <= 0) return nullptr;
    return orin::binembed::library_database();
}

// Runs one command into a new result set: the set when `run` answers true,
// else NULL with the set released.
template <typename Run>
result_set* answer_of(Run&& run) {
    try {
        auto answer = std::make_unique<orin::result_set>();
        if (run(*answer)) return reinterpret_cast<result_set*>(answer.release());
    } catch (const std::exception&) {
        // Memory that cannot be had (or a length past a limit) while the
        // record is built: refused like any other command.
    }
    return nullptr;
}

}  // namespace

extern "C" result_set* exec_b(const unsigned char* bytes, int length) {
    bin_database* db = database_for(bytes, length);
    if (db == nullptr) return nullptr;
    return answer_of([&](orin::result_set& answer) {
        return orin::db::nosql::run_binary_command(*db, bytes, static_cast<std::uint64_t>(length), answer);
    });
}

extern "C" result_set* exec_h(const char* text, int length) {
    bin_database* db = database_for(text, length);
    if (db == nullptr) return nullptr;
    return answer_of([&](orin::result_set& answer) {
        return orin::db::nosql::run_hex_command(*db, text, static_cast<std::uint64_t>(length), answer);
    });
}

extern "C" result_set* exec_p(const char* text, int length) {
    bin_database* db = database_for(text, length);
    if (db == nullptr) return nullptr;
    return answer_of([&](orin::result_set& answer) {
        std::string record;
        return orin::db::nosql::run_plain_command(*db, text, static_cast<std::uint64_t>(length), answer, record);
    });
}

extern "C" int gen(const char* text, int length, bool hex, void** out) {
    if (out == nullptr) return 0;
    *out = nullptr;
    try {
        const bool readable = length >= 0 && (text != nullptr || length == 0);
        const std::string bytes =
            readable ? orin::db::nosql::gen_command_text(text, static_cast<std::uint64_t>(length), hex,
                                                          orin::db::nosql::usage_style::embedded)
                     : std::string(orin::db::nosql::bad_command_type_text);
        // A record holds at most three 65,535-byte values, so even its hex
        // text is far below INT_MAX.
        void* block = std::malloc(bytes.size());
        if (block == nullptr) return 0;
        std::memcpy(block, bytes.data(), bytes.size());
        *out = block;
        return static_cast<int>(bytes.size());
    } catch (const std::exception&) {
        return 0;  // no memory for the generated text: nothing stored, as when malloc fails
    }
}

extern "C" result_set* gen_and_run(const char* text, int length) {
    bin_database* db = database_for(text, length);
    if (db == nullptr) return nullptr;
    return answer_of([&](orin::result_set& answer) {
        const std::string record = orin::db::nosql::gen_command_text(text, static_cast<std::uint64_t>(length), false,
                                                                     orin::db::nosql::usage_style::embedded);
        return orin::db::nosql::run_binary_command(*db, reinterpret_cast<const std::uint8_t*>(record.data()),
                                                   record.size(), answer);
    });
}
