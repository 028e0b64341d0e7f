// Soak: eight threads issue a seeded random mix of every verb (create, ins,
// get, set, del, kvs, erase, backup, restore, clear) through the command
// dispatcher for a fixed number of operations. In the checked rounds each
// thread keeps a model of a map of its own and every answer there is
// checked; between rounds the database is backed up, cleared and restored
// and must come back byte for byte. A last round lets every thread clear and
// restore under the others' feet, with only the answers' shape checked. After
// each round the container table, the free-vkey list and the name indexes
// must agree, and every container must answer get count and get all
// consistently. Run under the asan preset for leaks, under tsan for races.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/command_dispatcher.h"
#include "engine/database_file.h"
#include "tests/engine/answer_text.h"
#include "tests/engine/temp_dir.h"

namespace orin::db::nosql::nosql_db {
namespace {

using strings = std::vector<std::string>;
using testing::column_texts;

constexpr int thread_count = 8;
constexpr int checked_rounds = 4;
constexpr int operations_per_round = 300;  // per thread
constexpr int free_for_all_operations = 200;  // per thread
constexpr int keys_per_thread = 48;
constexpr std::uint32_t base_seed = 70070;

// Containers every thread works on without a model (their answers depend on
// the other threads); each is written to with keys of the given shape.
struct shared_container {
    const char* create;
    const char* name;
    const char* ins_prefix;  // what follows the name in an ins, before the key
    bool has_values;         // an ins carries a mapped value after the key
};
constexpr shared_container shared_containers[] = {
    {"create map string i32 shared_map", "shared_map", "", true},
    {"create multimap i32 string shared_multi", "shared_multi", "", true},
    {"create set i64 shared_set", "shared_set", "", false},
    {"create hashmap i64 i64 64 shared_hash", "shared_hash", "", true},
    {"create vector u32 shared_vec", "shared_vec", "last ", false},
    {"create deque i32 shared_deque", "shared_deque", "first ", false},
};
constexpr const char* temporary_kinds[] = {"map i32 i32", "multimap string u08", "set double",
                                           "vector string", "hashtable u16 8", "heap i64"};

std::string own_map(int thread) { return "\"own" + std::to_string(thread) + "\""; }
std::string own_key(int thread, int n) { return std::to_string((thread - 4) * 1000 + n); }

bool run(database& db, const std::string& command, result_set& answer) {
    answer.destroy();
    return command_dispatcher(db, command.data(), command.size(), answer);
}

bool run(database& db, const std::string& command) {
    result_set answer;
    return command_dispatcher(db, command.data(), command.size(), answer);
}

struct worker {
    int index = 0;
    std::map<int, int> model;  // key number -> value of the thread's own map
    strings mismatches;
    int files = 0;

    std::string fresh_file() { return "t" + std::to_string(index) + "_" + std::to_string(files++) + ".db"; }

    void expect(bool seen, bool wanted, const std::string& command) {
        if (seen != wanted) mismatches.push_back(command + (seen ? " answered true" : " answered false"));
    }

    // One operation on the thread's own map, checked against the model.
    void own_map_operation(database& db, std::mt19937& random) {
        const int n = static_cast<int>(random() % keys_per_thread);
        const int value = static_cast<int>(random() % 1'000'000) - 500'000;
        const std::string key = own_key(index, n);
        const std::string target = own_map(index) + " ";
        const bool present = model.count(n) != 0;
        result_set answer;
        switch (random() % 5) {
            case 0: {
                const std::string command = "ins " + target + key + " " + std::to_string(value);
                expect(run(db, command, answer), !present, command);
                model.emplace(n, value);
                break;
            }
            case 1:
            case 2: {
                const bool by_value = random() % 2 == 0;
                const std::string command = "get " + target + (by_value ? "value " : "eq ") + key;
                if (!run(db, command, answer)) {
                    mismatches.push_back(command + " refused");
                    break;
                }
                const strings wanted = !present ? strings{} : strings{by_value ? std::to_string(model[n]) : key};
                if (column_texts(answer) != wanted) mismatches.push_back(command + " answered another row");
                break;
            }
            case 3: {
                const std::string command = "set " + target + "value " + key + " " + std::to_string(value);
                expect(run(db, command, answer), present, command);
                if (present) model[n] = value;
                break;
            }
            default: {
                const std::string command = "del " + target + "eq " + key;
                expect(run(db, command, answer), present, command);
                model.erase(n);
                break;
            }
        }
    }

    // One operation whose outcome depends on the other threads: only the
    // verbs that must always succeed are checked.
    void shared_operation(database& db, std::mt19937& random, bool free_for_all) {
        const shared_container& c = shared_containers[random() % std::size(shared_containers)];
        const std::string target = std::string("\"") + c.name + "\" ";
        const std::string key = std::to_string(static_cast<int>(random() % 200));
        const std::string value = std::to_string(random() % 1000);
        switch (random() % (free_for_all ? 12 : 10)) {
            case 0: run(db, "ins " + target + c.ins_prefix + key + (c.has_values ? " " + value : "")); break;
            case 1: run(db, "get " + target + "all"); break;
            case 2: run(db, "get " + target + "eq " + key); break;
            case 3: run(db, "set " + target + "value " + key + " " + value); break;
            case 4: run(db, "del " + target + "eq " + key); break;
            case 5: run(db, "del " + target + "first"); break;
            case 6: expect(run(db, "kvs"), true, "kvs"); break;
            case 7: {
                const std::string command = "backup " + fresh_file();
                expect(run(db, command), true, command);
                break;
            }
            case 8: {
                // A temporary container: created, filled a little, erased by name.
                const std::string name = "\"tmp" + std::to_string(index) + "_" + std::to_string(files++) + "\"";
                const std::string create =
                    std::string("create ") + temporary_kinds[random() % std::size(temporary_kinds)] + " " + name;
                bool created = run(db, create);
                if (!free_for_all) expect(created, true, create);
                run(db, "ins " + name + " 1 1");
                run(db, "ins " + name + " last 2");
                const std::string erase = "erase " + name;
                const bool erased = run(db, erase);
                if (!free_for_all) expect(erased, created, erase);
                break;
            }
            case 9: expect(run(db, "restore no_such_file.db"), false, "restore of a missing file"); break;
            case 10: run(db, "clear"); break;
            default: run(db, "restore round" + std::to_string(random() % checked_rounds) + ".db"); break;
        }
    }

    void checked_round(database& db, int round) {
        std::mt19937 random(base_seed + 100 * round + index);
        for (int i = 0; i < operations_per_round; ++i) {
            if (random() % 2 == 0) {
                own_map_operation(db, random);
            } else {
                shared_operation(db, random, false);
            }
        }
    }

    void free_for_all_round(database& db) {
        std::mt19937 random(base_seed + 9999 + index);
        for (int i = 0; i < free_for_all_operations; ++i) shared_operation(db, random, true);
    }
};

// The container table, the free-vkey list and the name indexes agree, and
// every container answers its count and its rows consistently.
void expect_consistent(database& db) {
    const free_vkey_list& free = db.free_keys();
    std::uint64_t occupied = 0;
    std::uint64_t named = 0;
    std::uint64_t disagreements = 0;
    for (std::uint64_t vkey = 0; vkey < database::slot_count; ++vkey) {
        const bool stored = db.container_at(vkey) != nullptr;
        if (stored == free.contains(vkey) && disagreements++ == 0) ADD_FAILURE() << "slot and free list disagree at vkey " << vkey;
        if (!stored) continue;
        ++occupied;
        if (const name_record* record = db.name_at(vkey); record != nullptr) {
            ++named;
            const name_record* found = db.find_name(record->name, record->length);
            EXPECT_TRUE(found != nullptr && found->vkey == vkey) << "name index of vkey " << vkey;
        }
    }
    EXPECT_EQ(disagreements, 0u);
    EXPECT_EQ(occupied, db.container_count());
    EXPECT_EQ(named, db.named_count());

    std::uint64_t walked = 0;
    std::set<std::uint64_t> seen;
    if (!free.is_empty()) {
        std::uint64_t vkey = free.head();
        do {
            ++walked;
            if (!seen.insert(vkey).second || db.container_at(vkey) != nullptr) {
                ADD_FAILURE() << "free list repeats or lists a used vkey " << vkey;
                break;
            }
        } while (walked <= free.count() && free.next(vkey, vkey));
    }
    EXPECT_EQ(walked, free.count());
    EXPECT_EQ(occupied + free.count(), database::slot_count);

    result_set answer;
    for (std::uint64_t vkey = 0, seen_containers = 0; seen_containers < occupied; ++vkey) {
        if (db.container_at(vkey) == nullptr) continue;
        ++seen_containers;
        const std::string target = std::to_string(vkey);
        ASSERT_TRUE(run(db, "get " + target + " con_type", answer));
        const std::string kind = column_texts(answer).at(0);
        if (kind == "hashmap" || kind == "hashtable") continue;  // their count is the slot count
        ASSERT_TRUE(run(db, "get " + target + " all", answer)) << kind;
        const std::size_t rows = column_texts(answer).size();
        ASSERT_TRUE(run(db, "get " + target + " count", answer)) << kind;
        EXPECT_EQ(column_texts(answer), strings{std::to_string(rows)}) << kind << " at vkey " << vkey;
    }
}

void expect_models_held(database& db, const std::vector<worker>& workers) {
    result_set answer;
    for (const worker& w : workers) {
        SCOPED_TRACE("thread " + std::to_string(w.index));
        strings keys;
        for (const auto& [n, value] : w.model) keys.push_back(own_key(w.index, n));
        ASSERT_TRUE(run(db, "get " + own_map(w.index) + " all", answer));
        EXPECT_EQ(column_texts(answer), keys);
        for (const auto& [n, value] : w.model) {
            ASSERT_TRUE(run(db, "get " + own_map(w.index) + " value " + own_key(w.index, n), answer));
            EXPECT_EQ(column_texts(answer), strings{std::to_string(value)}) << "key " << own_key(w.index, n);
        }
    }
}

std::string database_bytes(const database& db) {
    std::string bytes;
    put_database_file(db, bytes);
    return bytes;
}

template <typename Work>
void run_threads(std::vector<worker>& workers, Work work) {
    std::vector<std::thread> threads;
    for (worker& w : workers) threads.emplace_back([&w, &work] { work(w); });
    for (std::thread& thread : threads) thread.join();
}

TEST(Soak, EightThreadsEveryVerb) {
    testing::scoped_temp_dir dir;
    database db;
    for (int t = 0; t < thread_count; ++t) ASSERT_TRUE(run(db, "create map i64 i64 " + own_map(t)));
    for (const shared_container& c : shared_containers) ASSERT_TRUE(run(db, c.create)) << c.create;

    std::vector<worker> workers(thread_count);
    for (int t = 0; t < thread_count; ++t) workers[t].index = t;

    std::string last_round_bytes;
    for (int round = 0; round < checked_rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seeds from " + std::to_string(base_seed + 100 * round));
        run_threads(workers, [&db, round](worker& w) { w.checked_round(db, round); });
        for (const worker& w : workers) EXPECT_EQ(w.mismatches, strings{}) << "thread " << w.index;
        expect_consistent(db);
        expect_models_held(db, workers);

        // Backup, clear and restore bring back the same database, vkeys included.
        last_round_bytes = database_bytes(db);
        const std::string file = "round" + std::to_string(round) + ".db";
        ASSERT_TRUE(run(db, "backup " + file));
        ASSERT_TRUE(run(db, "clear"));
        EXPECT_EQ(db.container_count(), 0u);
        EXPECT_EQ(db.free_keys().count(), database::slot_count);
        ASSERT_TRUE(run(db, "restore " + file));
        EXPECT_EQ(database_bytes(db), last_round_bytes);
        expect_consistent(db);
        expect_models_held(db, workers);
    }

    SCOPED_TRACE("free-for-all, seeds from " + std::to_string(base_seed + 9999));
    run_threads(workers, [&db](worker& w) { w.free_for_all_round(db); });
    for (const worker& w : workers) EXPECT_EQ(w.mismatches, strings{}) << "thread " << w.index;
    expect_consistent(db);
    const std::string last_file = "round" + std::to_string(checked_rounds - 1) + ".db";
    ASSERT_TRUE(run(db, "restore " + last_file));
    EXPECT_EQ(database_bytes(db), last_round_bytes);
    expect_models_held(db, workers);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
