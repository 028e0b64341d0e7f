// Eight threads drive ins, get, set and del on three shared maps through
// command_dispatcher, each on keys of its own. Every answer is checked
// against the thread's own model as it comes, and the final contents against
// the union of the models. Run it under the tsan preset for data races.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/command_dispatcher.h"
#include "tests/engine/answer_text.h"

namespace orin::db::nosql::nosql_db {
namespace {

using strings = std::vector<std::string>;
using testing::column_texts;

// Each of the eight threads runs the same number of operations, so the test's work grows with
// thread_count times operations_per_thread.
constexpr int thread_count = 8;
constexpr int operations_per_thread = 4000;
constexpr int keys_per_thread = 40;
// Thread t seeds its generator with base_seed + t, so a failing thread can be replayed from the
// seed printed with its mismatches.
constexpr std::uint32_t base_seed = 20261216;

// The three maps and how a thread's key number n becomes each one's key text.
const char* const map_names[] = {"ints", "texts", "reals"};

// Key number k = thread * 1000 + n keeps every thread's keys apart, because n stays below
// keys_per_thread (40). For example, thread 3 with n 7 gives "3007" in ints, "t3_7" in texts and
// "3007.5" in reals.
std::string key_text(int map, int thread, int n) {
    const int k = thread * 1000 + n;
    switch (map) {
        case 0: return std::to_string(k);
        case 1: {
            std::string text = "t";
            text.append(std::to_string(thread)).append("_").append(std::to_string(n));
            return text;
        }
        default: return std::to_string(k) + ".5";
    }
}

// Each map's key order, so the union can be compared with what get all answers.
std::string shown_key(int map, int k) {
    // Reals keys are k + 0.5 with k below 8000, so each is exact in a double and "%.17g" prints it
    // without trailing digits: k 3007 gives "3007.5".
    if (map == 2) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", k + 0.5);
        return buffer;
    }
    // The texts map is never compared in key order (see the map != 1 test below), so its branch
    // answers nothing useful.
    return map == 0 ? std::to_string(k) : "";
}

// Each thread owns one worker. Its model holds, per map, the values this thread expects under its
// own key numbers, and its mismatches are only read on the main thread after every thread has
// joined.
struct worker {
    int index = 0;
    std::vector<std::map<int, int>> model = std::vector<std::map<int, int>>(3);  // key number -> value
    strings mismatches;

    // Destroying the answer before each dispatch keeps one command's columns from being read as
    // the next one's.
    bool run(database& db, const std::string& command, result_set& answer) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    void expect(bool seen, bool wanted, const std::string& command) {
        if (seen != wanted) mismatches.push_back(command + (seen ? " answered true" : " answered false"));
    }

    void work(database& db) {
        // The draws below must stay in this order, because each one consumes the generator;
        // reordering them changes every seeded sequence.
        std::mt19937 random(base_seed + index);
        result_set answer;
        for (int i = 0; i < operations_per_thread; ++i) {
            // Map, key number and value are drawn for every operation, even those that use no
            // value, so each step always takes the same count of draws.
            const int map = static_cast<int>(random() % 3);
            std::map<int, int>& own = model[map];
            const int n = static_cast<int>(random() % keys_per_thread);
            const int value = static_cast<int>(random() % 100000);
            const std::string target = std::string("\"") + map_names[map] + "\" ";
            const std::string key = key_text(map, index, n);
            // Presence is read from the model before the command runs, so every expectation
            // describes the state the command found.
            const bool present = own.count(n) != 0;
            // Cases 0 and 1 both insert, so ins is drawn two times in six and each of the other
            // four commands one time in six.
            switch (random() % 6) {
                case 0:
                case 1: {
                    const std::string command = "ins " + target + key + " " + std::to_string(value);
                    // ins must fail on a key already held; on that failure the model keeps the old
                    // value.
                    expect(run(db, command, answer), !present, command);
                    if (!present) own[n] = value;
                    break;
                }
                case 2: {
                    const std::string command = "get " + target + "value " + key;
                    if (!run(db, command, answer)) {
                        mismatches.push_back(command + " refused");
                        break;
                    }
                    const strings cells = column_texts(answer);
                    // An absent key must answer true with no column, which column_texts gives as
                    // no texts; a present key answers exactly one cell.
                    const strings wanted = present ? strings{std::to_string(own[n])} : strings{};
                    if (cells != wanted) mismatches.push_back(command + " answered another value");
                    break;
                }
                case 3: {
                    const std::string command = "set " + target + "value " + key + " " + std::to_string(value);
                    expect(run(db, command, answer), present, command);
                    if (present) own[n] = value;
                    break;
                }
                case 4: {
                    // The target key comes from the same thread's range, so no other thread can
                    // hold it and this thread's model alone decides whether the re-keying may
                    // succeed.
                    const int to = static_cast<int>(random() % keys_per_thread);
                    // re-keying onto the same key succeeds and changes nothing
                    const bool moves = present && (to == n || own.count(to) == 0);
                    const std::string command = "set " + target + "eq " + key + " " + key_text(map, index, to);
                    expect(run(db, command, answer), moves, command);
                    // When to equals n the pair stays where it is, so the model is left untouched.
                    if (moves && to != n) {
                        own[to] = own[n];
                        own.erase(n);
                    }
                    break;
                }
                default: {
                    const std::string command = "del " + target + "eq " + key;
                    expect(run(db, command, answer), present, command);
                    // Erasing an absent number leaves the model as it was, matching the refused
                    // del.
                    own.erase(n);
                    break;
                }
            }
            // Every hundredth step reads all keys of one map while the other threads write it; the
            // answer is not checked, since it only gives the race detector a reader to watch.
            if (i % 100 == 0) run(db, "get " + target + "all", answer);  // a reader over every key
        }
    }
};

TEST(MapConcurrency, EightThreadsOnOwnKeysOfSharedMaps) {
    database db;
    result_set answer;
    // The lengths passed are those of the literals: 23 for the ints command and 27 for each of the
    // other two.
    ASSERT_TRUE(command_dispatcher(db, "create map i32 u32 ints", 23, answer));
    answer.destroy();
    ASSERT_TRUE(command_dispatcher(db, "create map string i64 texts", 27, answer));
    answer.destroy();
    ASSERT_TRUE(command_dispatcher(db, "create map double i32 reals", 27, answer));

    std::vector<worker> workers(thread_count);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        workers[t].index = t;
        // Each thread captures its own worker by reference; workers is never resized after this
        // point, so the references stay valid until the joins.
        threads.emplace_back([&db, &w = workers[t]] { w.work(db); });
    }
    for (std::thread& thread : threads) thread.join();

    // Mismatches are reported here, after every join, rather than from the worker threads.
    for (const worker& w : workers) {
        SCOPED_TRACE("thread " + std::to_string(w.index) + ", seed " + std::to_string(base_seed + w.index));
        EXPECT_EQ(w.mismatches, strings{});
    }
    for (int map = 0; map < 3; ++map) {
        SCOPED_TRACE(map_names[map]);
        std::map<std::string, std::string> wanted_values;  // key text -> value
        std::vector<std::pair<int, int>> wanted_keys;      // (thread, n), in key order below
        for (const worker& w : workers) {
            // Threads' key ranges never overlap, so the union of models has exactly one entry per
            // stored key.
            for (const auto& [n, value] : w.model[map]) {
                wanted_values[key_text(map, w.index, n)] = std::to_string(value);
                wanted_keys.emplace_back(w.index, n);
            }
        }
        const std::string all = std::string("get \"") + map_names[map] + "\" all";
        answer.destroy();
        ASSERT_TRUE(command_dispatcher(db, all.data(), all.size(), answer));
        const strings keys = column_texts(answer);
        // Count checks come first, so the ordered comparison below has lists of equal length.
        ASSERT_EQ(keys.size(), wanted_values.size());
        if (map != 1) {
            std::vector<int> numbers;
            // Key numbers are sorted as integers, which gives the maps' key order. For example,
            // thread 0's n 39 (39) comes before thread 1's n 0 (1000).
            for (const auto& [t, n] : wanted_keys) numbers.push_back(t * 1000 + n);
            std::sort(numbers.begin(), numbers.end());
            strings shown;
            for (int k : numbers) shown.push_back(shown_key(map, k));
            EXPECT_EQ(keys, shown);
        }
        // Each key's stored value is read back one by one, which also covers the texts map that
        // the order check skips.
        for (const auto& [key, value] : wanted_values) {
            const std::string get = std::string("get \"") + map_names[map] + "\" value " + key;
            answer.destroy();
            ASSERT_TRUE(command_dispatcher(db, get.data(), get.size(), answer));
            EXPECT_EQ(column_texts(answer), strings{value}) << key;
        }
    }
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
