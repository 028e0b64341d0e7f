/*
 * Turns the text forms of a command into one binary record and runs it through run_binary_command.
 * Hex text is decoded, word text is encoded while the database lock is held shared, and
 * gen_command_text only builds text from the split words, without touching a database.
 */
#include "binengine/run_text_command.h"

#include <array>
#include <span>

#include "binengine/command_handlers.h"
#include "binengine/gen_command.h"
#include "binengine/hex_text.h"
#include "binengine/plain_encoders.h"
#include "binengine/split_command.h"
#include "platform/scalable_rw_lock.h"

namespace orin::db::nosql {
namespace {

bool run_record(bin_database& db, const std::string& record, result_set& out) {
    return run_binary_command(db, reinterpret_cast<const std::uint8_t*>(record.data()), record.size(), out);
}

}  // namespace

bool run_hex_command(bin_database& db, const char* text, std::uint64_t length, result_set& out) {
    std::string record;
    return decode_hex_command(std::string_view(text, length), record) && run_record(db, record, out);
}

bool run_plain_command(bin_database& db, const char* text, std::uint64_t length, result_set& out,
                       std::string& record) {
    bool built = false;
    {
        // The encoders read the types of the container the line names.
        orin::platform::scalable_shared_guard guard(db.lock);
        built = encode_plain_command(db, text, length, record);
    }
    // The guard's scope ends before the run, so the shared lock is no longer held when
    // run_binary_command takes the lock in its command's mode. An encoder refusal skips the run.
    return built && run_record(db, record, out);
}

std::string gen_command_text(const char* text, std::uint64_t length, bool hex, usage_style style) {
    std::array<command_token, max_command_words> words;
    unescaped_copies copies;
    const std::size_t count = split_command(text, length, words, copies);
    return gen_command(std::span(words).first(count), hex, style);
}

}  // namespace orin::db::nosql
