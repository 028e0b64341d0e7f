// The binary engine against the text engine: the same seeded random
// operations run as text commands on the text engine's database and as
// records on the binary engine's, on a container of the same kind and types
// in each, for the operations whose answers the two engines share; after
// every step the answers and then the whole contents must agree.
// The engines write a refused get differently (the text engine answers true
// with no column), and that difference alone is evened out.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "binengine/code_tables.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "tests/binengine/bin_test_util.h"

namespace binengine_test {
namespace {

using orin::db::nosql::nosql_db::command_dispatcher;
using text_database = orin::db::nosql::nosql_db::database;

// What an operation reads after its word: k a key, n a count or position
// (0..5), v a mapped value.
struct operation {
    char command;        // g, s, d, i
    std::uint8_t code;   // cmd_type or ins_cmd_type
    const char* word;    // the text engine's word ("" for the plain insert)
    const char* params;  // e.g. "kk", "nk", "kv"
};

struct container_setup {
    const char* name;
    std::string create;       // the binary record
    const char* text_create;  // the text engine's command
    type_code key;
    type_code value;
    std::vector<operation> operations;
};

constexpr std::uint8_t op(cmd_type c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t op(ins_cmd_type c) { return static_cast<std::uint8_t>(c); }

const std::vector<operation> positional_operations = {
    {'g', op(cmd_type::first), "first", ""},      {'g', op(cmd_type::last), "last", ""},
    {'g', op(cmd_type::nth), "nth", "n"},         {'g', op(cmd_type::range), "range", "nn"},
    {'g', op(cmd_type::first_k), "first_k", "n"}, {'g', op(cmd_type::last_k), "last_k", "n"},
    {'g', op(cmd_type::idx_of), "idx", "k"},      {'g', op(cmd_type::all), "all", ""},
    {'s', op(cmd_type::first), "first", "k"},     {'s', op(cmd_type::last), "last", "k"},
    {'s', op(cmd_type::nth), "nth", "nk"},        {'s', op(cmd_type::range), "range", "nnk"},
    {'s', op(cmd_type::first_k), "first_k", "nk"}, {'s', op(cmd_type::last_k), "last_k", "nk"},
    {'d', op(cmd_type::first), "first", ""},      {'d', op(cmd_type::last), "last", ""},
    {'d', op(cmd_type::nth), "nth", "n"},         {'d', op(cmd_type::range), "range", "nn"},
    {'d', op(cmd_type::first_k), "first_k", "n"}, {'d', op(cmd_type::last_k), "last_k", "n"},
    {'i', op(ins_cmd_type::first), "first", "k"}, {'i', op(ins_cmd_type::last), "last", "k"},
    {'i', op(ins_cmd_type::last), "last", "k"},   {'i', op(ins_cmd_type::nth), "nth", "nk"},
};

const std::vector<operation> map_operations = {
    {'g', op(cmd_type::eq), "eq", "k"},          {'g', op(cmd_type::max), "max", ""},
    {'g', op(cmd_type::min), "min", ""},         {'g', op(cmd_type::value_of), "value", "k"},
    {'g', op(cmd_type::count), "count", ""},     {'s', op(cmd_type::eq), "eq", "kk"},
    {'s', op(cmd_type::max), "max", "k"},        {'s', op(cmd_type::min), "min", "k"},
    {'s', op(cmd_type::value_of), "value", "kv"}, {'d', op(cmd_type::eq), "eq", "k"},
    {'d', op(cmd_type::max), "max", ""},         {'d', op(cmd_type::min), "min", ""},
    {'i', op(ins_cmd_type::plain), "", "kv"},    {'i', op(ins_cmd_type::plain), "", "kv"},
};

// A multimap's eq answers otherwise in the binary engine (once, or false).
const std::vector<operation> multimap_operations = [] {
    std::vector<operation> out;
    for (const operation& o : map_operations) {
        if (!(o.command == 'g' && o.code == op(cmd_type::eq))) out.push_back(o);
    }
    return out;
}();

const std::vector<operation> hashmap_operations = {
    {'g', op(cmd_type::all), "all", ""},         {'g', op(cmd_type::eq), "eq", "k"},
    {'g', op(cmd_type::value_of), "value", "k"}, {'s', op(cmd_type::eq), "eq", "kk"},
    {'s', op(cmd_type::value_of), "value", "kv"}, {'d', op(cmd_type::eq), "eq", "k"},
    {'i', op(ins_cmd_type::plain), "", "kv"},    {'i', op(ins_cmd_type::plain), "", "kv"},
};

// The multiset's deletions and the set's re-keyings are the text engine's.
const std::vector<operation> multiset_operations = {
    {'i', op(ins_cmd_type::plain), "", "k"},    {'i', op(ins_cmd_type::plain), "", "k"},
    {'d', op(cmd_type::lege), "lege", "kk"},    {'d', op(cmd_type::ltgt), "ltgt", "kk"},
    {'d', op(cmd_type::gt), "gt", "k"},         {'d', op(cmd_type::le), "le", "k"},
    {'d', op(cmd_type::eq), "eq", "k"},         {'d', op(cmd_type::max_k), "max_k", "n"},
    {'d', op(cmd_type::min), "min", ""},        {'s', op(cmd_type::max), "max", "k"},
    {'g', op(cmd_type::rank), "rank", "k"},     {'g', op(cmd_type::max), "max", ""},
};

const std::vector<operation> set_operations = {
    {'i', op(ins_cmd_type::plain), "", "k"},     {'i', op(ins_cmd_type::plain), "", "k"},
    {'s', op(cmd_type::lege), "lege", "kkk"},    {'s', op(cmd_type::gt), "gt", "kk"},
    {'s', op(cmd_type::eq), "eq", "kk"},         {'s', op(cmd_type::max_k), "max_k", "nk"},
    {'s', op(cmd_type::min), "min", "k"},        {'d', op(cmd_type::max), "max", ""},
    {'g', op(cmd_type::rank), "rank", "k"},      {'g', op(cmd_type::min), "min", ""},
};

const std::vector<operation> heap_operations = {
    {'i', op(ins_cmd_type::plain), "", "k"}, {'g', op(cmd_type::min), "min", ""},
    {'d', op(cmd_type::min), "min", ""},     {'s', op(cmd_type::min), "min", "k"},
    {'g', op(cmd_type::all), "all", ""},
};

// Keys and values 0..9 in each type's text; strings avoid the letters that
// make a word-form or text insert read its key as an operation word.
std::string value_text(type_code type, int n) {
    switch (type) {
        case type_code::string: return std::string("k") + static_cast<char>('A' + n);
        case type_code::float64: return std::to_string(n) + ".25";
        case type_code::date: return "2021-03-0" + std::to_string(n + 1);
        default: return std::to_string(n);
    }
}

class engines {
public:
    explicit engines(const container_setup& setup) : setup_(setup) {
        EXPECT_TRUE(run(binary_, setup.create));
        EXPECT_EQ(text(setup.text_create), "u64[0] string[0x0]");
    }

    // Runs one random operation on both; answers the two renderings.
    std::pair<std::string, std::string> step(std::mt19937& random, std::string& said) {
        const operation& o = setup_.operations[random() % setup_.operations.size()];
        std::string words = std::string(1, o.command) + " 0 " + o.word;
        param_text params[3] = {};
        std::string texts[3];
        for (int i = 0; o.params[i] != '\0'; ++i) {
            const char role = o.params[i];
            const type_code type = role == 'n' ? type_code::u64 : role == 'k' ? setup_.key : setup_.value;
            texts[i] = role == 'n' ? std::to_string(random() % 6) : value_text(type, static_cast<int>(random() % 10));
            params[i] = param(type, texts[i]);
            words += (words.back() == ' ' ? "" : " ") + texts[i];
        }
        said = words;
        std::string record;
        switch (o.command) {
            case 'g': record = get_record(static_cast<cmd_type>(o.code), 0, params[0], params[1]); break;
            case 's': record = set_record(static_cast<cmd_type>(o.code), 0, params[0], params[1], params[2]); break;
            case 'd': record = del_record(static_cast<cmd_type>(o.code), 0, params[0], params[1]); break;
            default: record = ins_record(static_cast<ins_cmd_type>(o.code), 0, params[0], params[1]); break;
        }
        std::string binary_answer = get_text(binary_, record);
        if (o.command == 'g' && binary_answer == "false") binary_answer = "-";
        return {binary_answer, text(words)};
    }

    // Both contents, listed: "get 0 all" (the binary engine may list an
    // empty container without a column).
    std::pair<std::string, std::string> contents() {
        std::string binary_all = get_text(binary_, get_record(cmd_type::all, 0));
        if (binary_all == "-") binary_all = std::string(orin::element_type_name(element_of(setup_.key))) + "[]";
        return {binary_all, text("get 0 all")};
    }

private:
    static orin::element_type element_of(type_code type) { return orin::db::nosql::element_type_of(type); }

    std::string text(const std::string& command) {
        orin::result_set answer;
        if (!command_dispatcher(text_, command.data(), command.size(), answer)) return "false";
        return render(answer);
    }

    const container_setup& setup_;
    bin_database binary_;
    text_database text_;
};

TEST(differential, random_operations_answer_alike_in_both_engines) {
    const std::vector<container_setup> setups = {
        {"vector", create_record(contype::vector, type_code::i32), "create vector i32", type_code::i32,
         type_code::u08, positional_operations},
        {"deque", create_record(contype::deque, type_code::float64), "create deque double", type_code::float64,
         type_code::u08, positional_operations},
        {"list", create_record(contype::list, type_code::string), "create list string", type_code::string,
         type_code::u08, positional_operations},
        {"map", create_record(contype::map, type_code::i64, type_code::string), "create map i64 string",
         type_code::i64, type_code::string, map_operations},
        {"multimap", create_record(contype::multimap, type_code::date, type_code::i32), "create multimap date i32",
         type_code::date, type_code::i32, multimap_operations},
        {"hashmap", create_record(contype::hashmap, type_code::u16, type_code::float64, 16),
         "create hashmap u16 double 16", type_code::u16, type_code::float64, hashmap_operations},
        {"multiset", create_record(contype::multiset, type_code::float64), "create multiset double",
         type_code::float64, type_code::u08, multiset_operations},
        {"set", create_record(contype::set, type_code::string), "create set string", type_code::string,
         type_code::u08, set_operations},
        {"heap", create_record(contype::heap, type_code::i32), "create heap i32", type_code::i32, type_code::u08,
         heap_operations},
    };
    for (const container_setup& setup : setups) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(setup.name) + " seed " + std::to_string(seed));
            std::mt19937 random(seed);
            engines both(setup);
            int changed = 0;   // changes that took effect
            int answered = 0;  // gets that answered a column
            for (int i = 0; i < 150; ++i) {
                std::string said;
                const auto [binary_answer, text_answer] = both.step(random, said);
                ASSERT_EQ(binary_answer, text_answer) << "step " << i << ": " << said;
                const auto [binary_all, text_all] = both.contents();
                ASSERT_EQ(binary_all, text_all) << "step " << i << ": " << said;
                changed += said[0] != 'g' && text_answer == "-";
                answered += said[0] == 'g' && text_answer.find('[') != std::string::npos;
            }
            // The sequence reached stored data, not only refusals.
            EXPECT_GT(changed, 15);
            EXPECT_GT(answered, 0);
        }
    }
}

}  // namespace
}  // namespace binengine_test
