// The container base and the interface's default bodies: header layout,
// names, and that every slot a kind does not serve answers false and
// touches nothing.
#include "containers/adt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace nosql = orin::db::nosql::nosql_db;
using K = std::int32_t;
using V = orin::xstr;

namespace {

// A container that serves nothing: every slot keeps the default body.
struct bare_adt : nosql::adt<K, V> {
    // Passing container_kind::map makes kind() answer map and puts that name in the header.
    bare_adt() : nosql::adt<K, V>(nosql::container_kind::map) {}
};

// Containers are released through destroy(), so the smart pointer calls it instead of delete.
struct adt_delete {
    void operator()(nosql::ab_adt* p) const { p->destroy(); }
};
using bare_ptr = std::unique_ptr<bare_adt, adt_delete>;

// Copies only when there are bytes, because an empty xstr need not have a buffer.
orin::xstr make_str(const std::string& s) {
    orin::xstr x;
    x.resize(s.size(), 0);
    if (!s.empty()) std::memcpy(x.data, s.data(), s.size());
    return x;
}

std::string bytes_of(const orin::xstr& x) { return std::string(x.view()); }

// With K as i32 and V as xstr the header should be 8 + 3 + 3 + 3 = 17 bytes: a fixed 8-byte field,
// the kind name map, then the key and value descriptor triples. Those triples match the i32
// {2,0,0} and string {4,2,2} descriptors of the factory tests.
TEST(ab_adt, header_of_a_map_over_i32_and_string_is_17_bytes) {
    bare_ptr c(new bare_adt);
    std::string out = "prefix";
    // write_header appends, so the prefix already in the string must stay in front.
    c->write_header(out);
    const std::string expected = std::string("prefix") + std::string("\x03\0\0\0\0\0\0\0", 8) + "map" +
                                 std::string("\x02\x00\x00", 3) + std::string("\x04\x02\x02", 3);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.size(), 6u + 17u);
}

TEST(ab_adt, base_slots_answer_the_empty_container) {
    bare_ptr c(new bare_adt);
    EXPECT_EQ(c->size(), 0u);
    std::string out;
    // The base save refuses and writes nothing.
    EXPECT_FALSE(c->save(out));
    EXPECT_TRUE(out.empty());
    const char body[] = {1, 2, 3};
    orin::byte_reader in(body, sizeof body);
    EXPECT_FALSE(c->load(in));
    // The refused base load consumes none of the 3 bytes.
    EXPECT_EQ(in.remaining(), sizeof body);
}

TEST(ab_adt, set_name_copies_every_byte_and_empty_leaves_no_buffer) {
    bare_ptr c(new bare_adt);
    // The name holds a NUL and a 0xff byte, so all 3 bytes must be copied by length rather than up
    // to a NUL.
    const std::string name("n\0\xff", 3);
    c->set_name(name.data(), name.size());
    EXPECT_EQ(bytes_of(c->name), name);
    // A second call replaces the first name.
    c->set_name("other", 5);
    EXPECT_EQ(bytes_of(c->name), "other");
    // An empty name leaves no buffer: data is null rather than pointing to an empty allocation.
    c->set_name(nullptr, 0);
    EXPECT_EQ(c->name.size, 0u);
    EXPECT_EQ(c->name.data, nullptr);
}

TEST(ab_adt, free_contents_frees_the_name_and_keeps_the_object) {
    bare_ptr c(new bare_adt);
    c->set_name("named", 5);
    // free_contents releases the owned name but leaves the object usable, and the deleter still
    // destroys it when the test ends.
    c->free_contents();
    EXPECT_EQ(c->name.data, nullptr);
    EXPECT_EQ(c->kind(), "map");
}

// Every operation adt adds, called with outputs that already hold data.
struct slot_call {
    // name feeds SCOPED_TRACE, and call runs one operation on the container and returns its
    // result.
    const char* name;
    std::function<bool(nosql::adt<K, V>&)> call;
};

// Start values that no default body should write, so any change after a call shows that the call
// touched an output.
struct default_outputs {
    std::uint64_t u = 77;
    K key = 5;
    bool flag = true;
    orin::xvector<K> keys;
    orin::xvector<V> values;
};

// Builds one entry for each operation, with k and k2 as ordinary keys; v is copied into the two
// lambdas that take a value.
std::vector<slot_call> every_slot(default_outputs& o) {
    const K k = 1;
    const K k2 = 9;
    const V v = make_str("v");
    return {
        {"get_rank", [&](auto& c) { return c.get_rank(k, o.u); }},
        {"get_all", [&](auto& c) { return c.get_all(o.keys); }},
        {"get_count", [&](auto& c) { return c.get_count(o.u); }},
        {"get_val", [&](auto& c) { return c.get_val(1, o.key); }},
        {"get_ptr", [&](auto& c) { return c.get_ptr(k, o.u); }},
        {"get_ptr_n", [&](auto& c) { return c.get_ptr_n(1, o.u); }},
        {"get_ptr_p", [&](auto& c) { return c.get_ptr_p(1, o.u); }},
        {"get_idx", [&](auto& c) { return c.get_idx(k, o.u); }},
        {"get_nth", [&](auto& c) { return c.get_nth(1, o.key); }},
        {"get_first", [&](auto& c) { return c.get_first(o.key); }},
        {"get_last", [&](auto& c) { return c.get_last(o.key); }},
        {"get_range", [&](auto& c) { return c.get_range(1, 2, o.keys); }},
        {"get_first_k", [&](auto& c) { return c.get_first_k(2, o.keys); }},
        {"get_last_k", [&](auto& c) { return c.get_last_k(2, o.keys); }},
        {"get_lege", [&](auto& c) { return c.get_lege(k, k2, o.keys); }},
        {"get_ltge", [&](auto& c) { return c.get_ltge(k, k2, o.keys); }},
        {"get_legt", [&](auto& c) { return c.get_legt(k, k2, o.keys); }},
        {"get_ltgt", [&](auto& c) { return c.get_ltgt(k, k2, o.keys); }},
        {"get_max_k", [&](auto& c) { return c.get_max_k(2, o.keys); }},
        {"get_min_k", [&](auto& c) { return c.get_min_k(2, o.keys); }},
        {"get_max", [&](auto& c) { return c.get_max(o.key); }},
        {"get_min", [&](auto& c) { return c.get_min(o.key); }},
        {"get_eq", [&](auto& c) { return c.get_eq(k, o.keys); }},
        {"get_gt", [&](auto& c) { return c.get_gt(k, o.keys); }},
        {"get_lt", [&](auto& c) { return c.get_lt(k, o.keys); }},
        {"get_ge", [&](auto& c) { return c.get_ge(k, o.keys); }},
        {"get_le", [&](auto& c) { return c.get_le(k, o.keys); }},
        {"del_all", [&](auto& c) { return c.del_all(); }},
        {"del_nth", [&](auto& c) { return c.del_nth(1); }},
        {"del_first", [&](auto& c) { return c.del_first(); }},
        {"del_last", [&](auto& c) { return c.del_last(); }},
        {"del_range", [&](auto& c) { return c.del_range(1, 2); }},
        {"del_first_k", [&](auto& c) { return c.del_first_k(1); }},
        {"del_last_k", [&](auto& c) { return c.del_last_k(1); }},
        {"del_ptr", [&](auto& c) { return c.del_ptr(1); }},
        {"del_lege", [&](auto& c) { return c.del_lege(k, k2); }},
        {"del_ltge", [&](auto& c) { return c.del_ltge(k, k2); }},
        {"del_legt", [&](auto& c) { return c.del_legt(k, k2); }},
        {"del_ltgt", [&](auto& c) { return c.del_ltgt(k, k2); }},
        {"del_max_k", [&](auto& c) { return c.del_max_k(1); }},
        {"del_min_k", [&](auto& c) { return c.del_min_k(1); }},
        {"del_max", [&](auto& c) { return c.del_max(); }},
        {"del_min", [&](auto& c) { return c.del_min(); }},
        {"del_eq", [&](auto& c) { return c.del_eq(k); }},
        {"del_gt", [&](auto& c) { return c.del_gt(k); }},
        {"del_lt", [&](auto& c) { return c.del_lt(k); }},
        {"del_ge", [&](auto& c) { return c.del_ge(k); }},
        {"del_le", [&](auto& c) { return c.del_le(k); }},
        {"ins_nth", [&](auto& c) { return c.ins_nth(1, k); }},
        {"ins_first", [&](auto& c) { return c.ins_first(k); }},
        {"ins_last", [&](auto& c) { return c.ins_last(k); }},
        {"ins_val", [&](auto& c) { return c.ins_val(1, k); }},
        {"ins_plain", [&, v](auto& c) { return c.ins_plain(k, v); }},
        {"set_all", [&](auto& c) { return c.set_all(k); }},
        {"set_nth", [&](auto& c) { return c.set_nth(1, k); }},
        {"set_first", [&](auto& c) { return c.set_first(k); }},
        {"set_last", [&](auto& c) { return c.set_last(k); }},
        {"set_range", [&](auto& c) { return c.set_range(1, 2, k); }},
        {"set_first_k", [&](auto& c) { return c.set_first_k(1, k); }},
        {"set_last_k", [&](auto& c) { return c.set_last_k(1, k); }},
        {"set_val", [&](auto& c) { return c.set_val(1, k); }},
        {"set_lege", [&](auto& c) { return c.set_lege(k, k2, k); }},
        {"set_ltge", [&](auto& c) { return c.set_ltge(k, k2, k); }},
        {"set_legt", [&](auto& c) { return c.set_legt(k, k2, k); }},
        {"set_ltgt", [&](auto& c) { return c.set_ltgt(k, k2, k); }},
        {"set_max_k", [&](auto& c) { return c.set_max_k(1, k); }},
        {"set_min_k", [&](auto& c) { return c.set_min_k(1, k); }},
        {"set_max", [&](auto& c) { return c.set_max(k); }},
        {"set_min", [&](auto& c) { return c.set_min(k); }},
        {"set_eq", [&](auto& c) { return c.set_eq(k, k2); }},
        {"set_gt", [&](auto& c) { return c.set_gt(k, k2); }},
        {"set_lt", [&](auto& c) { return c.set_lt(k, k2); }},
        {"set_ge", [&](auto& c) { return c.set_ge(k, k2); }},
        {"set_le", [&](auto& c) { return c.set_le(k, k2); }},
        {"get_contain", [&](auto& c) { return c.get_contain(k, o.flag); }},
        {"get_ucontain", [&](auto& c) { return c.get_ucontain(k, o.flag); }},
        {"get_value", [&](auto& c) { return c.get_value(k, o.values); }},
        {"set_value", [&, v](auto& c) { return c.set_value(k, v); }},
    };
}

TEST(adt, every_default_slot_answers_false_and_touches_nothing) {
    bare_ptr c(new bare_adt);
    default_outputs o;
    // One key and one value are already present, so a default body that cleared or appended would
    // change a size.
    o.keys.push_back(3);
    o.values.push_back(make_str("kept"));
    const std::vector<slot_call> calls = every_slot(o);
    // 78 entries, as every_slot lists them; an operation dropped from the list fails here.
    ASSERT_EQ(calls.size(), 78u);  // every operation adt adds
    for (const slot_call& s : calls) {
        SCOPED_TRACE(s.name);
        // All outputs are checked after each call, so the first call to touch one is the one named
        // in the trace.
        EXPECT_FALSE(s.call(*c));
        EXPECT_EQ(o.u, 77u);
        EXPECT_EQ(o.key, 5);
        EXPECT_TRUE(o.flag);
        ASSERT_EQ(o.keys.size, 1u);
        EXPECT_EQ(o.keys[0], 3);
        ASSERT_EQ(o.values.size, 1u);
        EXPECT_EQ(bytes_of(o.values[0]), "kept");
        // A default body must also leave the container empty.
        EXPECT_EQ(c->size(), 0u);
    }
}

}  // namespace
