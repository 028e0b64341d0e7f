/*
 * Exercises pop_back and insert_before from the list-step helpers, and the list's own erase_range,
 * on a list of strings. Lists are built with push_back through of, and nodes are picked by index
 * with nth. Every result is read through walk, which also checks that prev links mirror next links
 * and that tail and count agree with the walk.
 */
#include "storage/linked_list_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/linked_list.h"

namespace {

using list = orin::linked_list<std::string>;
using node = list::node;

// The values head to tail; also checks that the prev links mirror the
// next links and that count and the tail agree with the walk.
std::vector<std::string> walk(const list& l) {
    std::vector<std::string> values;
    const node* before = nullptr;
    for (const node* n = l.head; n != nullptr; n = n->next) {
        EXPECT_EQ(n->prev, before);
        values.push_back(n->value);
        before = n;
    }
    EXPECT_EQ(l.tail, before);
    EXPECT_EQ(l.count, values.size());
    return values;
}

list of(std::initializer_list<const char*> values) {
    list l;
    for (const char* v : values) l.push_back(v);
    return l;
}

// i must be below the list's count: past the tail n becomes null, and the next step would read
// through it.
node* nth(const list& l, int i) {
    node* n = l.head;
    while (i-- > 0) n = n->next;
    return n;
}

TEST(LinkedListSteps, PopBackAfterPopFront) {
    list l = of({"1", "2", "3"});
    l.pop_front();
    EXPECT_EQ(walk(l), (std::vector<std::string>{"2", "3"}));
    orin::adt::pop_back(l);
    EXPECT_EQ(walk(l), (std::vector<std::string>{"2"}));
    orin::adt::pop_back(l);
    EXPECT_EQ(l.head, nullptr);
    EXPECT_EQ(walk(l), (std::vector<std::string>{}));
    orin::adt::pop_back(l);  // empty: nothing
    EXPECT_EQ(l.count, 0u);
}

TEST(LinkedListSteps, InsertBeforeHeadMiddleAndEnd) {
    list l;
    // A null position appends at the tail, so on an empty list the new node is both head and tail.
    // Each call returns the node it made.
    node* only = orin::adt::insert_before(l, nullptr, std::string("m"));
    EXPECT_EQ(l.head, only);
    EXPECT_EQ(l.tail, only);
    node* head = orin::adt::insert_before(l, only, std::string("a"));
    EXPECT_EQ(l.head, head);
    orin::adt::insert_before(l, only, std::string("k"));
    node* tail = orin::adt::insert_before(l, nullptr, std::string("z"));
    EXPECT_EQ(l.tail, tail);
    EXPECT_EQ(walk(l), (std::vector<std::string>{"a", "k", "m", "z"}));
    EXPECT_EQ(only->value, "m");  // a node keeps its value while others come and go
}

// erase_range removes from first up to, but not including, last, where a null last means to the
// end, and answers last. Erasing 1..3 of a..e leaves a, d, e and answers d, while a first equal to
// last removes nothing.
TEST(LinkedListSteps, CoreEraseRangeRuns) {
    struct run {
        int first;
        int last;  // -1: to the end
        std::vector<std::string> left;
        const char* answer;  // value of the answered node, null for none
    };
    const run runs[] = {
        {1, 3, {"a", "d", "e"}, "d"},
        {0, -1, {}, nullptr},
        {2, 2, {"a", "b", "c", "d", "e"}, "c"},
        {3, -1, {"a", "b", "c"}, nullptr},
        {0, 1, {"b", "c", "d", "e"}, "b"},
    };
    for (const run& r : runs) {
        SCOPED_TRACE(std::to_string(r.first) + ".." + std::to_string(r.last));
        list l = of({"a", "b", "c", "d", "e"});
        node* last = r.last < 0 ? nullptr : nth(l, r.last);
        node* stop = l.erase_range(nth(l, r.first), last);
        EXPECT_EQ(walk(l), r.left);
        if (r.answer == nullptr) EXPECT_EQ(stop, nullptr);
        else EXPECT_EQ(stop->value, r.answer);
    }
}

}  // namespace
