// Multimaps through the command dispatcher: the get words over runs of equal
// keys for integer, string and date/time keys, each answer read back as the
// texts of its one column.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell_text.h"
#include "containers/multimap_adt.h"
#include "core/cell_value.h"
#include "core/date_time.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"

namespace orin::db::nosql::nosql_db {
namespace {

orin::xstr text(std::string_view s) {
    orin::xstr out;
    std::memcpy(out.resize(s.size(), 0), s.data(), s.size());
    return out;
}

struct command_case {
    std::string command;
    std::string answer;  // see MultimapCommands::answer_of
};

class MultimapCommands : public ::testing::Test {
protected:
    database db;

    // "create multimap <types and name>", answering the new multimap.
    template <typename K, typename V>
    multimap_adt<K, V>& create(std::string_view types_and_name) {
        const std::string command = "create multimap " + std::string(types_and_name);
        result_set answer;
        EXPECT_TRUE(command_dispatcher(db, command.data(), command.size(), answer)) << command;
        const std::uint64_t vkey = cell_value<std::uint64_t>(answer[0].cells[0]);
        EXPECT_EQ(db.container_at(vkey)->kind(), "multimap");
        return static_cast<multimap_adt<K, V>&>(*db.container_at(vkey));
    }

    // What the command answered: "refused", "no column", or the texts of
    // its one column's cells, each followed by ";".
    std::string answer_of(std::string_view command) {
        result_set answer;
        if (!command_dispatcher(db, command.data(), command.size(), answer)) return "refused";
        if (answer.count == 0) return "no column";
        EXPECT_EQ(answer.count, 1u);
        std::string texts;
        const result_column& column = answer[0];
        for (std::uint64_t i = 0; i < column.row_count(); ++i) {
            texts += orin::console::value_to_text(column.type, column.cells[i]) + ";";
        }
        return texts;
    }

    void check(const std::vector<command_case>& cases) {
        for (const command_case& c : cases) {
            SCOPED_TRACE(c.command);
            EXPECT_EQ(answer_of(c.command), c.answer);
        }
    }
};

TEST_F(MultimapCommands, GetOnIntegerKeys) {
    auto& m = create<std::int32_t, orin::xstr>("i32 string m");
    const std::pair<std::int32_t, const char*> pairs[] = {{5, "a"}, {7, "c"}, {5, "b"}, {-3, "n"}, {5, "d"}};
    for (const auto& [k, v] : pairs) ASSERT_TRUE(m.ins_plain(k, text(v)));
    auto& empty = create<std::uint8_t, std::int64_t>("u08 i64 empty");
    (void)empty;
    check({
        {"get \"m\" all", "-3;5;5;5;7;"},
        {"get \"m\" count", "5;"},
        {"get \"m\" eq 5", "5;5;5;"},
        {"get \"m\" eq 6", ""},  // absent: one column without rows
        {"get \"m\" value 5", "a;b;d;"},
        {"get \"m\" value 6", "no column"},
        {"get \"m\" max", "7;"},
        {"get \"m\" min", "-3;"},
        {"get \"m\" eq 5x", "refused"},
        {"get \"empty\" all", ""},
        {"get \"empty\" count", "0;"},
        {"get \"empty\" eq 1", ""},
        {"get \"empty\" value 1", "no column"},
        {"get \"empty\" max", "no column"},
        {"get \"empty\" min", "no column"},
    });
}

TEST_F(MultimapCommands, GetOnStringKeys) {
    auto& m = create<orin::xstr, std::int64_t>("string i64 s");
    const std::pair<const char*, std::int64_t> pairs[] = {{"b", 1}, {"a", 2}, {"ab", 3}, {"", 4}, {"a", 5}, {"A", 6}};
    for (const auto& [k, v] : pairs) ASSERT_TRUE(m.ins_plain(text(k), v));
    check({
        {"get \"s\" all", ";A;a;a;ab;b;"},
        {"get \"s\" eq a", "a;a;"},
        {"get \"s\" value a", "2;5;"},
        {"get \"s\" value \"\"", "4;"},
        {"get \"s\" value ab", "3;"},
        {"get \"s\" eq abc", ""},
        {"get \"s\" max", "b;"},
        {"get \"s\" min", ";"},
        {"get \"s\" count", "6;"},
    });
}

TEST_F(MultimapCommands, GetOnDateAndTimeKeys) {
    auto& d = create<orin::date, orin::time>("date time d");
    ASSERT_TRUE(d.ins_plain(orin::date(2021, 1, 5), orin::time(1, 2, 3, 0)));
    ASSERT_TRUE(d.ins_plain(orin::date(2020, 12, 31), orin::time(4, 5, 6, 0)));
    ASSERT_TRUE(d.ins_plain(orin::date(2021, 1, 5), orin::time(7, 8, 9, 500000000)));
    auto& t = create<orin::date_time, orin::xstr>("datetime string t");
    const orin::date_time early(orin::date(2020, 1, 1), orin::time(0, 0, 0, 7));
    const orin::date_time late(orin::date(2020, 1, 1), orin::time(0, 0, 0, 30));
    ASSERT_TRUE(t.ins_plain(late, text("l1")));
    ASSERT_TRUE(t.ins_plain(early, text("e1")));
    ASSERT_TRUE(t.ins_plain(late, text("l2")));
    check({
        {"get \"d\" all", "2020-12-31;2021-01-05;2021-01-05;"},
        {"get \"d\" value 2021-01-05", "01:02:03;07:08:09.5;"},
        {"get \"d\" eq 2021-01-05", "2021-01-05;2021-01-05;"},
        {"get \"d\" max", "2021-01-05;"},
        {"get \"d\" min", "2020-12-31;"},
        {"get \"d\" count", "3;"},
        {"get \"t\" value \"2020-01-01 00:00:00.00000003\"", "l1;l2;"},
        {"get \"t\" value \"2020-01-01 00:00:00.000000007\"", "e1;"},
        {"get \"t\" value \"2020-01-01 00:00:00.000000008\"", "no column"},
        {"get \"t\" min", "2020-01-01 00:00:00.000000007;"},
    });
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
