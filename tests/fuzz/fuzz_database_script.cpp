/*
 * Builds the fixed starting database by sending text commands through the engine's command
 * dispatcher, one create per container followed by that container's inserts. The script table
 * pairs each create command with its insert tails, and fill_fuzz_database walks it in table order,
 * counting containers from 0 so that "ins <vkey>" addresses the container just created. Every
 * command goes through run, which logs a refusal to stderr. A refusal turns the overall result
 * false but does not stop the later commands.
 */
#include "tests/fuzz/fuzz_database_script.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/result_set.h"
#include "engine/command_dispatcher.h"

namespace orin::fuzz {

namespace {

using orin::db::nosql::nosql_db::command_dispatcher;
using orin::db::nosql::nosql_db::database;

// One container: how to create it and what to insert (each string is the
// tail of one "ins <vkey> ..." command; the database starts empty, so the
// n-th container created gets vkey n).
struct container_script {
    const char* create;
    // Slots past a row's listed inserts are null from aggregate initialisation, and the fill loop
    // stops at the first null. No row lists more than five, and "hs" lists none, so it gets no
    // inserts.
    const char* inserts[6];
};

// A row's position is its vkey: "create map i64 i64 mi" gets 0 and "create trie", the twentieth
// row, gets 19. Inserting a row in the middle shifts the vkey of every later row, which stays
// consistent because each insert tail carries no key of its own.
constexpr container_script script[] = {
    {"create map i64 i64 mi", {"-9223372036854775808 1", "0 0", "7 -7", "42 4200", "9223372036854775807 -1"}},
    {"create map string i32 ms", {"\"\" 0", "a 1", "\"b c\" 2", "\"q\\\"uote\" 3", "zzzzzzzzzzzzzzzz 4"}},
    {"create map double string md", {"-1.5 neg", "0 zero", "2.5e10 big", "1e-300 tiny", "3.25 x"}},
    {"create map date datetime mdt", {"2024-02-29 2024-02-29T23:59:59.999999999", "1970-01-01 1970-01-01T00:00:00"}},
    {"create map u08 u16 mu", {"0 65535", "1 1", "255 0"}},
    {"create map time float mt", {"00:00:00 0.5", "12:34:56.789 -2", "23:59:59 3e38"}},
    {"create multimap i32 string mm", {"1 a", "1 b", "2 c", "-5 d", "1 e"}},
    {"create multimap datetime u16 mmd", {"2000-01-01T00:00:00 1", "2000-01-01T00:00:00 2"}},
    {"create hashmap u16 string 64 hm", {"0 zero", "7 seven", "63 last"}},
    {"create hashtable u32 32 ht", {"0", "3", "31"}},
    {"create hashmap string i32 10 hs", {}},
    {"create set i32 s", {"5", "-3", "100", "0"}},
    {"create multiset time mset", {"01:02:03", "01:02:03", "23:00:00"}},
    {"create vector string v", {"last a", "last b", "first c", "nth 2 d"}},
    {"create deque i64 dq", {"last 1", "last 2", "first 0"}},
    {"create queue u32 q", {"last 10", "last 20"}},
    {"create stack datetime st", {"last 2024-01-01T01:01:01", "last 2025-12-31T00:00:00.5"}},
    {"create heap double hp", {"3", "1", "2", "-0"}},
    {"create list u64 l", {"last 1", "last 18446744073709551615", "first 0"}},
    {"create trie", {"abc", "ab", "Zeta"}},
};

// Only the dispatcher's boolean is used; the answer is discarded. The command is passed as pointer
// plus size, so the dispatcher is not relying on the terminating NUL.
bool run(database& db, const std::string& command) {
    orin::result_set answer;
    if (command_dispatcher(db, command.data(), command.size(), answer)) return true;
    std::fprintf(stderr, "fuzz database script: refused: %s\n", command.c_str());
    return false;
}

}  // namespace

bool fill_fuzz_database(database& db) {
    // Accumulates with &= rather than returning early, so every refused command of the script gets
    // its own stderr line.
    bool all_taken = true;
    std::uint64_t vkey = 0;
    for (const container_script& container : script) {
        all_taken &= run(db, container.create);
        for (const char* insert : container.inserts) {
            if (insert == nullptr) break;
            // For the second row's "a 1" this builds "ins 1 a 1".
            all_taken &= run(db, "ins " + std::to_string(vkey) + " " + insert);
        }
        // Advances even when the create was refused, so later rows keep their positional vkeys.
        ++vkey;
    }
    return all_taken;
}

}  // namespace orin::fuzz
