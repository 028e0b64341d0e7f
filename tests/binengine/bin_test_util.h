// Helpers of the binary engine's command tests: records built with the
// engine's own encoders (binengine/command_encoders.h) from value texts, run
// through run_binary_command, and answers rendered as short texts so that a
// table of cases can state them: "i32[20,30]" is one i32 column with two
// rows, "-" no column at all, columns are separated by a blank.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "binengine/bin_database.h"
#include "binengine/command_encoders.h"
#include "binengine/command_handlers.h"
#include "binengine/plain_encoders.h"
#include "core/result_set.h"
#include "tests/engine/answer_text.h"

namespace binengine_test {

using orin::db::nosql::bin_database;
using orin::db::nosql::cmd_type;
using orin::db::nosql::contype;
using orin::db::nosql::ins_cmd_type;
using orin::db::nosql::param_text;
using orin::db::nosql::type_code;

inline std::uint8_t code(cmd_type op) { return static_cast<std::uint8_t>(op); }
inline std::uint8_t code(ins_cmd_type op) { return static_cast<std::uint8_t>(op); }
inline std::uint8_t code(contype kind) { return static_cast<std::uint8_t>(kind); }
inline std::uint8_t code(type_code type) { return static_cast<std::uint8_t>(type); }

// A parameter of type `type` read from `text` as the encoders read it.
inline param_text param(type_code type, std::string_view text) { return {code(type), text}; }

inline std::string get_record(cmd_type op, std::uint64_t vkey, param_text p1 = {}, param_text p2 = {}) {
    std::string out;
    EXPECT_TRUE(orin::db::nosql::encode_get(code(op), vkey, p1, p2, false, out));
    return out;
}

inline std::string set_record(cmd_type op, std::uint64_t vkey, param_text p1 = {}, param_text p2 = {},
                              param_text p3 = {}) {
    std::string out;
    EXPECT_TRUE(orin::db::nosql::encode_set(code(op), vkey, p1, p2, p3, false, out));
    return out;
}

inline std::string del_record(cmd_type op, std::uint64_t vkey, param_text p1 = {}, param_text p2 = {}) {
    std::string out;
    EXPECT_TRUE(orin::db::nosql::encode_del(code(op), vkey, p1, p2, false, out));
    return out;
}

inline std::string ins_record(ins_cmd_type op, std::uint64_t vkey, param_text p1 = {}, param_text p2 = {}) {
    std::string out;
    EXPECT_TRUE(orin::db::nosql::encode_ins(code(op), vkey, p1, p2, false, out));
    return out;
}

inline std::string create_record(contype kind, type_code key, type_code value = type_code::u08,
                                 std::uint64_t maxcount = 0) {
    std::string out;
    orin::db::nosql::encode_create(code(kind), code(key), code(value), maxcount, false, out);
    return out;
}

inline std::string kvs_record() {
    std::string out;
    orin::db::nosql::encode_kvs(0, true, false, out);
    return out;
}

inline std::string kvs_record(std::uint64_t vkey) {
    std::string out;
    orin::db::nosql::encode_kvs(vkey, false, false, out);
    return out;
}

inline std::string erase_record(std::uint64_t vkey) {
    std::string out;
    orin::db::nosql::encode_erase(vkey, false, out);
    return out;
}

inline std::string clear_record() {
    std::string out;
    orin::db::nosql::encode_clear(false, out);
    return out;
}

// Runs one record; the answer is left in `out` (emptied first).
inline bool run(bin_database& db, std::string_view record, orin::result_set& out) {
    out.destroy();
    return orin::db::nosql::run_binary_command(db, reinterpret_cast<const std::uint8_t*>(record.data()),
                                               record.size(), out);
}

// Runs one record whose answer is not looked at.
inline bool run(bin_database& db, std::string_view record) {
    orin::result_set ignored;
    return run(db, record, ignored);
}

// The answer as text: per column its type name and its cells (an empty
// string cell as "").
inline std::string render(const orin::result_set& answer) {
    if (answer.count == 0) return "-";
    std::string text;
    for (std::uint64_t c = 0; c < answer.count; ++c) {
        if (c != 0) text += ' ';
        text += orin::type_desc_name(answer[c].type);
        text += '[';
        const auto cells = orin::db::nosql::nosql_db::testing::column_texts(answer, c);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += (i == 0 ? "" : ",") + (cells[i].empty() ? std::string("\"\"") : cells[i]);
        }
        text += ']';
    }
    return text;
}

// Runs a get record and renders its answer; "false" when it was refused.
inline std::string get_text(bin_database& db, std::string_view record) {
    orin::result_set answer;
    if (!run(db, record, answer)) return "false";
    return render(answer);
}

// Creates a container and answers its vkey (all ones when refused).
inline std::uint64_t create(bin_database& db, contype kind, type_code key, type_code value = type_code::u08,
                            std::uint64_t maxcount = 0) {
    orin::result_set answer;
    if (!run(db, create_record(kind, key, value, maxcount), answer)) return ~std::uint64_t{0};
    return orin::decode_u64(answer[0].cells[answer[0].row_count() - 1].value);
}

// The record of a word-form line ("get 0 range 2 3", "ins 0 7 hello"),
// whose parameter types the word form reads from the database.
inline std::string word_record(const bin_database& db, std::string_view line) {
    std::string record;
    EXPECT_TRUE(orin::db::nosql::encode_plain_command(db, line.data(), line.size(), record)) << line;
    return record;
}

// Runs a word-form line: its rendered answer, or "false" when refused.
inline std::string say(bin_database& db, std::string_view line) { return get_text(db, word_record(db, line)); }

// One command on a prepared container: its word-form line, its rendered
// answer ("false" when refused, "-" for true with no column) and, when
// given, what "get 0 all" renders afterwards.
struct op_case {
    const char* command;
    const char* answer;
    const char* after = nullptr;
};

// Runs each case on a container made afresh at vkey 0 by `create` (a
// record) and filled by the word-form `fill` lines.
inline void run_cases(const std::string& create, std::initializer_list<const char*> fill,
                      std::initializer_list<op_case> cases) {
    bin_database db;
    for (const op_case& c : cases) {
        SCOPED_TRACE(c.command);
        run(db, erase_record(0));
        ASSERT_TRUE(run(db, create));
        for (const char* line : fill) ASSERT_NE(say(db, line), "false") << line;
        EXPECT_EQ(say(db, c.command), c.answer);
        if (c.after != nullptr) {
            EXPECT_EQ(say(db, "get 0 all"), c.after);
        }
    }
}

}  // namespace binengine_test
