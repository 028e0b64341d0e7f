// The operations of the sequence kinds (vector, stack, queue, deque, list)
// through whole records: every row of their kind tables for get, set, del
// and ins, with the answers the binary engine gives, and list handles.
#include <gtest/gtest.h>

#include <string>

#include "tests/binengine/bin_test_util.h"

namespace binengine_test {
namespace {

// Each case starts from a fresh vector holding 10, 20, 30, 40. Its answer is checked, and an
// optional third string is the listing afterwards. Note that nth is 1-based (nth 2 is 20) while
// idx answers a 0-based position (30 is at 2). Ranges are clipped at the end, but a range starting
// past the end is refused.
TEST(vector_ops, every_row_of_the_vector) {
    run_cases(create_record(contype::vector, type_code::i16),
              {"ins 0 last 10", "ins 0 last 20", "ins 0 last 30", "ins 0 last 40"},
              {
                  {"get 0 all", "i16[10,20,30,40]"},
                  {"get 0 count", "u64[4]"},
                  {"get 0 first", "i16[10]"},
                  {"get 0 last", "i16[40]"},
                  {"get 0 nth 2", "i16[20]"},
                  {"get 0 nth 0", "false"},
                  {"get 0 nth 5", "false"},
                  {"get 0 range 2 3", "i16[20,30]"},
                  {"get 0 range 3 9", "i16[30,40]"},
                  {"get 0 range 5 6", "false"},
                  {"get 0 first_k 2", "i16[10,20]"},
                  {"get 0 first_k 0", "false"},
                  {"get 0 last_k 3", "i16[20,30,40]"},
                  {"get 0 idx 30", "u64[2]"},
                  {"get 0 idx 31", "false"},
                  {"get 0 eq 10", "false"},
                  {"get 0 max", "false"},
                  {"get 0 value 10", "false"},
                  {"set 0 all 7", "-", "i16[7,7,7,7]"},
                  {"set 0 first 1", "-", "i16[1,20,30,40]"},
                  {"set 0 last 9", "-", "i16[10,20,30,9]"},
                  {"set 0 nth 2 5", "-", "i16[10,5,30,40]"},
                  {"set 0 nth 5 5", "false", "i16[10,20,30,40]"},
                  {"set 0 range 2 3 0", "-", "i16[10,0,0,40]"},
                  {"set 0 first_k 2 1", "-", "i16[1,1,30,40]"},
                  {"set 0 last_k 9 2", "-", "i16[2,2,2,2]"},
                  {"set 0 eq 10 11", "false", "i16[10,20,30,40]"},
                  {"del 0 all", "-", "i16[]"},
                  {"del 0 first", "-", "i16[20,30,40]"},
                  {"del 0 last", "-", "i16[10,20,30]"},
                  {"del 0 nth 2", "-", "i16[10,30,40]"},
                  {"del 0 range 2 3", "-", "i16[10,40]"},
                  {"del 0 first_k 3", "-", "i16[40]"},
                  {"del 0 last_k 9", "-", "i16[]"},
                  {"del 0 val 1", "false", "i16[10,20,30,40]"},
                  {"ins 0 5", "false", "i16[10,20,30,40]"},
                  {"ins 0 first 5", "-", "i16[5,10,20,30,40]"},
                  {"ins 0 last 50", "-", "i16[10,20,30,40,50]"},
                  {"ins 0 nth 2 15", "-", "i16[10,15,20,30,40]"},
                  {"ins 0 nth 9 15", "false", "i16[10,20,30,40]"},
                  {"ins 0 ptr 0 1", "false", "i16[10,20,30,40]"},
              });
}

// An empty vector lists "i32[]", a column with no rows, whereas an empty stack or queue answers
// "-". ins nth 1 is accepted on an empty vector.
TEST(vector_ops, an_empty_vector_lists_a_column_without_rows) {
    run_cases(create_record(contype::vector, type_code::i32), {},
              {
                  {"get 0 all", "i32[]"},
                  {"get 0 first", "false"},
                  {"ins 0 nth 1 7", "-", "i32[7]"},
              });
}

// Only the last element of a stack can be read, set, erased or appended. Any operation at first,
// on all elements, or with no operation word is refused.
TEST(stack_ops, every_row_of_the_stack) {
    run_cases(create_record(contype::stack, type_code::u32), {"ins 0 last 3", "ins 0 last 1", "ins 0 last 2"},
              {
                  {"get 0 all", "u32[3,1,2]"},
                  {"get 0 count", "u64[3]"},
                  {"get 0 last", "u32[2]"},
                  {"get 0 first", "false"},
                  {"set 0 last 7", "-", "u32[3,1,7]"},
                  {"set 0 all 7", "false", "u32[3,1,2]"},
                  {"del 0 last", "-", "u32[3,1]"},
                  {"del 0 all", "false", "u32[3,1,2]"},
                  {"ins 0 last 9", "-", "u32[3,1,2,9]"},
                  {"ins 0 first 9", "false", "u32[3,1,2]"},
                  {"ins 0 9", "false", "u32[3,1,2]"},
              });
    // An empty stack's listing finds nothing: true without a column.
    run_cases(create_record(contype::stack, type_code::u32), {}, {{"get 0 all", "-"}, {"get 0 last", "false"}});
}

// A queue reads and sets both ends, but erases only at first and inserts only at last. It refuses
// idx and nth entirely.
TEST(queue_ops, every_row_of_the_queue) {
    run_cases(create_record(contype::queue, type_code::string), {"ins 0 last b", "ins 0 last a", "ins 0 last c"},
              {
                  {"get 0 all", "string[b,a,c]"},
                  {"get 0 count", "u64[3]"},
                  {"get 0 first", "string[b]"},
                  {"get 0 last", "string[c]"},
                  {"get 0 idx a", "false"},
                  {"get 0 nth 1", "false"},
                  {"set 0 first x", "-", "string[x,a,c]"},
                  {"set 0 last y", "-", "string[b,a,y]"},
                  {"set 0 all z", "false", "string[b,a,c]"},
                  {"del 0 first", "-", "string[a,c]"},
                  {"del 0 last", "false", "string[b,a,c]"},
                  {"ins 0 last d", "-", "string[b,a,c,d]"},
                  {"ins 0 first d", "false", "string[b,a,c]"},
                  {"ins 0 nth 1 d", "false", "string[b,a,c]"},
              });
    // An empty queue's listing is "-", like an empty stack's.
    run_cases(create_record(contype::queue, type_code::string), {}, {{"get 0 all", "-"}});
}

// Deque ins nth takes the number of elements before the new one: 0 inserts at the front and 3
// appends to three elements. 4 and values near the u64 maximum are refused. Erasing by nth, range
// or val is refused.
TEST(deque_ops, every_row_of_the_deque) {
    run_cases(create_record(contype::deque, type_code::i64), {"ins 0 last 1", "ins 0 last 2", "ins 0 last 3"},
              {
                  {"get 0 all", "i64[1,2,3]"},
                  {"get 0 first", "i64[1]"},
                  {"get 0 last", "i64[3]"},
                  {"get 0 nth 2", "i64[2]"},
                  {"get 0 range 1 2", "i64[1,2]"},
                  {"get 0 first_k 2", "i64[1,2]"},
                  {"get 0 last_k 2", "i64[2,3]"},
                  {"get 0 idx 3", "u64[2]"},
                  {"set 0 all 9", "-", "i64[9,9,9]"},
                  {"set 0 nth 3 0", "-", "i64[1,2,0]"},
                  {"set 0 range 1 2 5", "-", "i64[5,5,3]"},
                  {"set 0 first 0", "-", "i64[0,2,3]"},
                  {"set 0 last_k 1 8", "-", "i64[1,2,8]"},
                  {"del 0 all", "-", "i64[]"},
                  {"del 0 first", "-", "i64[2,3]"},
                  {"del 0 last", "-", "i64[1,2]"},
                  {"del 0 first_k 2", "-", "i64[3]"},
                  {"del 0 last_k 5", "-", "i64[]"},
                  {"del 0 nth 1", "false", "i64[1,2,3]"},
                  {"del 0 range 1 2", "false", "i64[1,2,3]"},
                  {"del 0 val 1", "false", "i64[1,2,3]"},
                  {"ins 0 first 0", "-", "i64[0,1,2,3]"},
                  {"ins 0 nth 0 9", "-", "i64[9,1,2,3]"},
                  {"ins 0 nth 3 9", "-", "i64[1,2,3,9]"},
                  {"ins 0 nth 4 9", "false", "i64[1,2,3]"},
                  {"ins 0 nth 18446744073709551614 9", "false", "i64[1,2,3]"},
                  {"ins 0 nth 18446744073709551615 9", "false", "i64[1,2,3]"},
                  {"ins 0 9", "false", "i64[1,2,3]"},
              });
}

// A list reads nth 1-based and idx 0-based, like a vector. Unlike a deque, it accepts del nth and
// del range. ptr of an absent value and val of a number that is not a handle both answer "false".
TEST(list_ops, every_row_of_the_list) {
    run_cases(create_record(contype::list, type_code::u08), {"ins 0 last 5", "ins 0 last 6", "ins 0 last 7"},
              {
                  {"get 0 all", "u08[5,6,7]"},
                  {"get 0 first", "u08[5]"},
                  {"get 0 last", "u08[7]"},
                  {"get 0 nth 1", "u08[5]"},
                  {"get 0 range 2 3", "u08[6,7]"},
                  {"get 0 first_k 2", "u08[5,6]"},
                  {"get 0 last_k 1", "u08[7]"},
                  {"get 0 idx 7", "u64[2]"},
                  {"get 0 ptr 8", "false"},
                  {"get 0 val 12345", "false"},
                  {"set 0 nth 3 0", "-", "u08[5,6,0]"},
                  {"set 0 all 1", "-", "u08[1,1,1]"},
                  {"set 0 last_k 2 0", "-", "u08[5,0,0]"},
                  {"del 0 all", "-", "u08[]"},
                  {"del 0 first", "-", "u08[6,7]"},
                  {"del 0 last", "-", "u08[5,6]"},
                  {"del 0 first_k 2", "-", "u08[7]"},
                  {"del 0 nth 2", "-", "u08[5,7]"},
                  {"del 0 range 1 2", "-", "u08[7]"},
                  {"del 0 val 12345", "false", "u08[5,6,7]"},
                  {"ins 0 first 4", "-", "u08[4,5,6,7]"},
                  {"ins 0 nth 2 9", "-", "u08[5,9,6,7]"},
                  {"ins 0 5", "false", "u08[5,6,7]"},
              });
}

// The handle that ptr answers names its node for the handle walks and
// the changes at a handle, until that node is erased.
TEST(list_ops, handles_name_nodes_until_they_are_erased) {
    // One database is shared across all steps here, so each step sees the changes of the steps
    // before it.
    bin_database db;
    ASSERT_TRUE(run(db, create_record(contype::list, type_code::u08)));
    for (const char* line : {"ins 0 last 5", "ins 0 last 6", "ins 0 last 7"}) ASSERT_EQ(say(db, line), "-");
    // handle_of returns the single u64 a ptr command answers, as text, or "none" when the answer
    // is not exactly one row.
    const auto handle_of = [&](const std::string& line) {
        orin::result_set answer;
        EXPECT_TRUE(run(db, word_record(db, line), answer)) << line;
        return answer.count == 1 ? std::to_string(orin::decode_u64(answer[0].cells[0].value)) : std::string("none");
    };
    const std::string six = handle_of("get 0 ptr 6");
    EXPECT_EQ(say(db, "get 0 val " + six), "u08[6]");
    // ptr_n and ptr_p walk from a handle to the next and previous nodes (7 and 5).
    const std::string seven = handle_of("get 0 ptr_n " + six);
    EXPECT_EQ(say(db, "get 0 val " + seven), "u08[7]");
    EXPECT_EQ(say(db, "get 0 val " + handle_of("get 0 ptr_p " + six)), "u08[5]");
    EXPECT_EQ(say(db, "set 0 val " + six + " 60"), "-");
    // ins at a handle puts 9 before that node, giving 5, 9, 60, 7.
    EXPECT_EQ(say(db, "ins 0 ptr " + six + " 9"), "-");
    EXPECT_EQ(say(db, "get 0 all"), "u08[5,9,60,7]");
    EXPECT_EQ(say(db, "del 0 val " + six), "-");
    EXPECT_EQ(say(db, "get 0 all"), "u08[5,9,7]");
    // Once its node is erased, the handle finds nothing and cannot be erased again. The other
    // handles keep naming their own nodes.
    EXPECT_EQ(say(db, "get 0 val " + six), "false");
    EXPECT_EQ(say(db, "del 0 val " + six), "false");
    EXPECT_EQ(say(db, "get 0 val " + seven), "u08[7]");
}

}  // namespace
}  // namespace binengine_test
