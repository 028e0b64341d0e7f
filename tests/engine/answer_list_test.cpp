// The lists a get word's container operation fills: the thread's kept list
// for fixed-size element types (handed out empty, kept with its room, let go
// once it grew past kept_list_capacity), a list of its own for strings and
// for a second list of one type alive at the same time.
#include "engine/get/answer_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace orin::db::nosql::nosql_db {
namespace {

TEST(AnswerList, TheKeptListComesBackEmptyWithItsRoom) {
    const std::int64_t* room = nullptr;
    {
        answer_list<std::int64_t> list;
        list.items().push_back(1);
        list.items().push_back(2);
        room = list.items().data;
    }
    answer_list<std::int64_t> again;
    EXPECT_EQ(again.items().size, 0u);
    EXPECT_EQ(again.items().data, room);
    EXPECT_GE(again.items().capacity, 2u);
}

TEST(AnswerList, AListThatGrewPastTheLimitIsLetGo) {
    {
        answer_list<std::uint16_t> list;
        list.items().resize(kept_list_capacity + 1);
    }
    answer_list<std::uint16_t> again;
    EXPECT_EQ(again.items().capacity, 0u);
}

TEST(AnswerList, StringsAndASecondListOfOneTypeHaveTheirOwn) {
    {
        answer_list<orin::xstr> strings;
        strings.items().resize(3);
    }
    answer_list<orin::xstr> strings_again;
    EXPECT_EQ(strings_again.items().capacity, 0u);

    answer_list<double> first;
    first.items().push_back(1.5);
    answer_list<double> second;
    EXPECT_NE(&second.items(), &first.items());
    second.items().push_back(2.5);
    EXPECT_EQ(first.items().size, 1u);
    EXPECT_EQ(first.items()[0], 1.5);
}

TEST(AnswerList, EachThreadKeepsItsOwnList) {
    answer_list<std::uint32_t> here;
    here.items().push_back(7);
    const std::uint32_t* elsewhere = nullptr;
    std::thread other([&] {
        answer_list<std::uint32_t> there;
        there.items().push_back(8);
        elsewhere = there.items().data;
    });
    other.join();
    EXPECT_NE(elsewhere, here.items().data);
    EXPECT_EQ(here.items()[0], 7u);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
