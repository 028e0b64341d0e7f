// The container factories: the class, kind name and descriptors of every
// kind, the loose type-name test, the refused hash containers over
// non-integer keys, slot counts and their refusals.
#include "containers/adt_factory.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "container_test_util.h"
#include "containers/deque_adt.h"
#include "containers/heap_adt.h"
#include "containers/hm_adt.h"
#include "containers/ht_adt.h"
#include "containers/list_adt.h"
#include "containers/map_adt.h"
#include "containers/multimap_adt.h"
#include "containers/multiset_adt.h"
#include "containers/queue_adt.h"
#include "containers/refused_hash_adt.h"
#include "containers/set_adt.h"
#include "containers/stack_adt.h"
#include "containers/trie_adt.h"
#include "containers/vec_adt.h"
#include "core/element_type_visit.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using nosql::container_kind;
using orin::type_desc;
using vyr_test::adt_ptr;

using any_ptr = adt_ptr<nosql::ab_adt>;

// Builds from a kind and type names through adt_factory_select. slots defaults to empty text, and
// these tests expect a null pointer for a refused request.
any_ptr make(container_kind kind, std::string_view k, std::string_view v, std::string_view slots = "") {
    return any_ptr(nosql::adt_factory_select(kind, k, v, slots));
}

// Descriptor values as a container records them, compared whole with key_desc and value_desc.
constexpr type_desc i32_desc{2, 0, 0};
constexpr type_desc u08_desc{0, 1, 0};
constexpr type_desc string_desc{4, 2, 2};

// Every kind is asked for i32 keys and slot text 0. Map, multimap and hashmap get string values
// and the rest u08, while the trie row expects a string key despite the i32 request.
TEST(adt_factory, every_kind_builds_its_class_with_its_header) {
    struct row {
        container_kind kind;
        const char* kind_name;
        const char* value_name;
        type_desc key;
        type_desc value;
        bool (*is_class)(nosql::ab_adt*);
    };
    using K = std::int32_t;
    using u08 = std::uint8_t;
    // Each row pairs a kind with the exact class template instance its container must be, which
    // is_class tests by dynamic_cast.
    const row rows[] = {
        {container_kind::vector, "vector", "u08", i32_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::vec_adt<K, u08>*>(c) != nullptr; }},
        {container_kind::list, "list", "u08", i32_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::list_adt<K, u08>*>(c) != nullptr; }},
        {container_kind::deque, "deque", "u08", i32_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::deque_adt<K, u08>*>(c) != nullptr; }},
        {container_kind::queue, "queue", "u08", i32_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::queue_adt<K, u08>*>(c) != nullptr; }},
        {container_kind::stack, "stack", "u08", i32_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::stack_adt<K, u08>*>(c) != nullptr; }},
        {container_kind::heap, "heap", "u08", i32_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::heap_adt<K, u08>*>(c) != nullptr; }},
        {container_kind::set, "set", "u08", i32_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::set_adt<K, u08>*>(c) != nullptr; }},
        {container_kind::multiset, "multiset", "u08", i32_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::multiset_adt<K, u08>*>(c) != nullptr; }},
        {container_kind::map, "map", "string", i32_desc, string_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::map_adt<K, orin::xstr>*>(c) != nullptr; }},
        {container_kind::multimap, "multimap", "string", i32_desc, string_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::multimap_adt<K, orin::xstr>*>(c) != nullptr; }},
        {container_kind::hashtable, "hashtable", "u08", i32_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::ht_adt<K, u08>*>(c) != nullptr; }},
        {container_kind::hashmap, "hashmap", "string", i32_desc, string_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::hm_adt<K, orin::xstr>*>(c) != nullptr; }},
        {container_kind::trie, "trie", "u08", string_desc, u08_desc,
         [](nosql::ab_adt* c) { return dynamic_cast<nosql::trie_adt<orin::xstr, u08>*>(c) != nullptr; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind_name);
        any_ptr c = make(r.kind, "i32", r.value_name, "0");
        ASSERT_NE(c, nullptr);
        // The object must be that exact class, not merely some container.
        EXPECT_TRUE(r.is_class(c.get()));
        EXPECT_EQ(c->kind(), r.kind_name);
        // kind_name_length must equal the length of kind(), for example 9 for hashtable.
        EXPECT_EQ(c->kind_name_length, std::string_view(r.kind_name).size());
        EXPECT_EQ(c->key_desc, r.key);
        EXPECT_EQ(c->value_desc, r.value);
        // A fresh container has no name and no elements; with slot text 0 the hash kinds report
        // size 0 as well.
        EXPECT_EQ(c->name.size, 0u);
        EXPECT_EQ(c->size(), 0u);
    }
}

// Map, multimap and hashmap record the value type named, for every pair.
TEST(adt_factory, value_kinds_record_every_value_type_over_every_key_type) {
    // All 14 type names, so each kind is built 14 × 14 = 196 times.
    const char* names[] = {"i08", "i16", "i32", "i64", "u08", "u16", "u32", "u64",
                           "float", "double", "string", "date", "time", "datetime"};
    // Hashmap over a non-integer key builds a refused stub, and the stub still records both names,
    // so those pairs pass here too.
    for (container_kind kind : {container_kind::map, container_kind::multimap, container_kind::hashmap}) {
        for (const char* k : names) {
            for (const char* v : names) {
                SCOPED_TRACE(std::string(nosql::kind_name_of(kind)) + " " + k + " " + v);
                any_ptr c = make(kind, k, v, "3");
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(orin::type_desc_name(c->key_desc), k);
                EXPECT_EQ(orin::type_desc_name(c->value_desc), v);
            }
        }
    }
}

// The identity of what a typed request builds names the adt<K, V> the
// object derives from (or says there is none, for the refused hash
// containers), and the header's kind name and descriptors are its own.
TEST(adt_factory, the_identity_names_the_interface_the_object_derives_from) {
    // Walks every kind index below container_kind_count and every element type, with date as the
    // requested value. The header must agree with the recorded identity, not with the request,
    // since kinds without values record u08.
    for (int k = 0; k < nosql::container_kind_count; ++k) {
        const auto kind = static_cast<container_kind>(k);
        for (int t = 0; t < orin::element_type_count; ++t) {
            const auto key = static_cast<orin::element_type>(t);
            SCOPED_TRACE(std::string(nosql::kind_name_of(kind)) + " " + std::string(orin::element_type_name(key)));
            // The request is built from enum values, so no type name is read here.
            any_ptr c(nosql::adt_factory_build({kind, key, orin::element_type::date, 2}));
            ASSERT_NE(c, nullptr);
            const nosql::container_identity& id = c->identity;
            EXPECT_EQ(c->kind(), nosql::kind_name_of(id.kind));
            EXPECT_EQ(c->key_desc, orin::desc_of(id.key));
            EXPECT_EQ(c->value_desc, orin::desc_of(id.value));
            const bool hash = kind == container_kind::hashtable || kind == container_kind::hashmap;
            // A refused hash stub has no typed interface, so there is no adt<K, V> to look for.
            if (hash && orin::desc_of(key).value_class != 0) {  // not an integer key
                EXPECT_FALSE(nosql::has_typed_interface(id.kind));
                EXPECT_NE(dynamic_cast<nosql::refused_hash_adt*>(c.get()), nullptr);
                continue;
            }
            EXPECT_EQ(id.kind, kind);
            EXPECT_TRUE(nosql::has_typed_interface(id.kind));
            // with_element_type turns each runtime type into a tag whose type member is the C++
            // type, so the nested calls try the dynamic_cast for the exact adt<K, V> that the
            // identity names.
            const bool derives = orin::with_element_type(id.key, [&](auto key_tag) {
                return orin::with_element_type(id.value, [&](auto value_tag) {
                    using K = typename decltype(key_tag)::type;
                    using V = typename decltype(value_tag)::type;
                    return dynamic_cast<nosql::adt<K, V>*>(c.get()) != nullptr;
                });
            });
            EXPECT_TRUE(derives);
        }
    }
}

TEST(adt_factory, kinds_without_values_record_u08_and_refuse_plain_insert_for_others) {
    using set_i32 = nosql::set_adt<std::int32_t, std::uint8_t>;
    using heap_u64 = nosql::heap_adt<std::uint64_t, std::uint8_t>;
    using table_u08 = nosql::ht_adt<std::uint8_t, std::uint8_t>;
    // A set asked for double values records u08 and refuses plain inserts, while a heap allows
    // them.
    any_ptr set = make(container_kind::set, "i32", "double");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->value_desc, u08_desc);
    EXPECT_FALSE(dynamic_cast<set_i32*>(set.get())->plain_insert_allowed);
    any_ptr heap = make(container_kind::heap, "u64", "u08");
    EXPECT_TRUE(dynamic_cast<heap_u64*>(heap.get())->plain_insert_allowed);
    any_ptr vec = make(container_kind::vector, "i32", "datetime");
    EXPECT_EQ(vec->key_desc, i32_desc);
    EXPECT_EQ(vec->value_desc, u08_desc);
    // A hashtable asked for string values records u08 and refuses plain inserts, as the set does.
    any_ptr table = make(container_kind::hashtable, "u08", "string", "4");
    EXPECT_EQ(table->value_desc, u08_desc);
    EXPECT_FALSE(dynamic_cast<table_u08*>(table.get())->plain_insert_allowed);
}

// The trie records a string key even when asked for i32; string_keyed keeps which of the two was
// asked for.
TEST(adt_factory, a_trie_records_string_and_u08_whatever_it_was_asked_for) {
    any_ptr words = make(container_kind::trie, "string", "u08");
    any_ptr numbers = make(container_kind::trie, "i32", "u08");
    for (nosql::ab_adt* c : {words.get(), numbers.get()}) {
        EXPECT_EQ(c->key_desc, string_desc);
        EXPECT_EQ(c->value_desc, u08_desc);
    }
    using trie = nosql::trie_adt<orin::xstr, std::uint8_t>;
    EXPECT_TRUE(dynamic_cast<trie*>(words.get())->string_keyed);
    EXPECT_FALSE(dynamic_cast<trie*>(numbers.get())->string_keyed);
}

TEST(adt_factory, the_loose_name_test_reads_key_and_value_names_alike) {
    struct row {
        const char* name;
        const char* reads_as;  // empty: refused
    };
    // Each name is tried both as the map's value with u08 keys and as its key with u08 values, and
    // both positions must agree. Case matters, since I08 and Float are refused, while near names
    // read as one type: i_8 and ix8 as i08, uu4 as u64, dog and doxx as double.
    const row rows[] = {
        {"", ""},         {"i8", ""},       {"do", ""},          {"dat", ""},          {"dates", ""},
        {"I08", ""},      {"Float", ""},    {"int", ""},         {"uint", ""},         {"u8x", ""},
        {"xyz", ""},      {"i128", "i32"},  {"i_8", "i08"},      {"ix8", "i08"},       {"uu4", "u64"},
        {"fxx", "float"}, {"txt", "time"},  {"sxx", "string"},   {"dog", "double"},    {"doxx", "double"},
        {"dxyz", "date"}, {"dabcdefg", "datetime"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        any_ptr as_value = make(container_kind::map, "u08", r.name);
        any_ptr as_key = make(container_kind::map, r.name, "u08");
        // An empty reads_as marks a refused name, and then neither position may yield an object.
        if (std::string_view(r.reads_as).empty()) {
            EXPECT_EQ(as_value, nullptr);
            EXPECT_EQ(as_key, nullptr);
        } else {
            ASSERT_NE(as_value, nullptr);
            ASSERT_NE(as_key, nullptr);
            EXPECT_EQ(orin::type_desc_name(as_value->value_desc), r.reads_as);
            EXPECT_EQ(orin::type_desc_name(as_key->key_desc), r.reads_as);
        }
    }
}

// The two hash kinds give stubs for non-integer keys even when the slot text is not a number.
TEST(adt_factory, hash_kinds_over_non_integer_keys_are_refused_stubs) {
    const char* keys[] = {"float", "double", "string", "date", "time", "datetime"};
    for (const char* k : keys) {
        SCOPED_TRACE(k);
        any_ptr table = make(container_kind::hashtable, k, "string", "not a number");
        any_ptr map = make(container_kind::hashmap, k, "date", "10");
        ASSERT_NE(table, nullptr);
        ASSERT_NE(map, nullptr);
        // The stub kind names are the kind names with _not_allowed appended, 21 and 19 bytes long.
        EXPECT_EQ(table->kind(), "hashtable_not_allowed");
        EXPECT_EQ(table->kind_name_length, 21u);
        // The hashtable stub records u08 whatever value was asked for, while the hashmap stub
        // keeps date.
        EXPECT_EQ(table->value_desc, u08_desc);
        EXPECT_EQ(map->kind(), "hashmap_not_allowed");
        EXPECT_EQ(map->kind_name_length, 19u);
        EXPECT_EQ(orin::type_desc_name(map->value_desc), "date");
        EXPECT_EQ(orin::type_desc_name(table->key_desc), k);
        for (nosql::ab_adt* c : {table.get(), map.get()}) {
            EXPECT_EQ(c->size(), 0u);
            std::string out;
            // Stubs refuse to save and write nothing, and they refuse to load even from empty
            // input.
            EXPECT_FALSE(c->save(out));
            EXPECT_TRUE(out.empty());
            // A reader over zero bytes of the empty output.
            orin::byte_reader in(out.data(), 0);
            EXPECT_FALSE(c->load(in));
        }
    }
    // A value name that the loose test refuses still gives no object on this path.
    EXPECT_EQ(make(container_kind::hashmap, "time", "i8", "1"), nullptr);
    // One plain class over every key and value type, with no typed interface
    // for a command to reach.
    any_ptr named = make(container_kind::hashmap, "string", "i32", "");
    // A stub takes a name the same way as any other container.
    named->set_name("stub", 4);
    EXPECT_NE(dynamic_cast<nosql::refused_hash_adt*>(named.get()), nullptr);
    // It is no adt<K, V>, so typed commands can't reach it, while identity keeps the requested key
    // and value types under the hashmap_not_allowed kind.
    EXPECT_EQ((dynamic_cast<nosql::adt<orin::xstr, std::int32_t>*>(named.get())), nullptr);
    EXPECT_FALSE(nosql::has_typed_interface(named->identity.kind));
    EXPECT_EQ(named->identity.kind, container_kind::hashmap_not_allowed);
    EXPECT_EQ(named->identity.key, orin::element_type::string);
    EXPECT_EQ(named->identity.value, orin::element_type::i32);
}

// The rows show the accepted forms: 0x or 0X for base 16, 0b for base 2, a leading 0 for base 8,
// leading whitespace and one plus sign. A leftover byte, a sign on its own, a minus or a bare
// prefix gives 0.
TEST(adt_factory, parse_slot_count_reads_whole_numbers_only) {
    struct row {
        const char* text;
        std::uint64_t count;
    };
    // Trailing whitespace counts as a leftover byte, so "12 " gives 0, while leading whitespace is
    // skipped.
    const row rows[] = {
        {"100", 100},   {"0x100", 256}, {"010", 8},  {"0b101", 5}, {"+7", 7},   {"0X1f", 31},  {"019", 17},
        {"0b12", 4},    {" \t\n12", 12}, {"", 0},    {"   ", 0},    {"+", 0},    {"0", 0},      {"0x", 0},
        {"0b", 0},      {"abc", 0},     {"-5", 0},   {"1e3", 0},   {"12abc", 0}, {"12 ", 0},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
        // beyond 64 bits: the maximum, which no table can be allocated for
        {"18446744073709551617", std::numeric_limits<std::uint64_t>::max()},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(nosql::parse_slot_count(r.text), r.count);
    }
    // The text is read within its length only.
    EXPECT_EQ(nosql::parse_slot_count(std::string_view("123", 2)), 12u);
}

// A hash kind's slot count may not exceed the number of distinct keys. i08 and u08 allow up to 256
// and the 16-bit keys up to 65536, so 257 and 65537 are refused.
TEST(adt_factory, hash_slot_counts_are_taken_within_the_key_range) {
    struct row {
        container_kind kind;
        const char* key;
        const char* slots;
        bool built;
        std::uint64_t size;
    };
    // Slot text that reads as 0, such as 12x, still builds a table of size 0. The 64-bit rows are
    // refused at 2^61 slots and at the maximum, and text beyond 64 bits reads as the maximum, so
    // it is refused too.
    const row rows[] = {
        {container_kind::hashtable, "i32", "100", true, 100},
        {container_kind::hashmap, "u16", "0x100", true, 256},
        {container_kind::hashtable, "i64", "10", true, 10},
        {container_kind::hashtable, "i32", "12x", true, 0},
        {container_kind::hashtable, "i08", "256", true, 256},
        {container_kind::hashtable, "i08", "257", false, 0},
        {container_kind::hashmap, "u08", "0x101", false, 0},
        {container_kind::hashmap, "u16", "65536", true, 65536},
        {container_kind::hashtable, "i16", "65537", false, 0},
        {container_kind::hashtable, "u32", "4294967297", false, 0},
        {container_kind::hashmap, "i64", "0x2000000000000000", false, 0},  // 2^61 slots
        {container_kind::hashtable, "u64", "18446744073709551615", false, 0},
        {container_kind::hashtable, "u64", "18446744073709551617", false, 0},  // not wrapped to 1
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " " + r.slots);
        any_ptr c = make(r.kind, r.key, "string", r.slots);
        // built says whether any object is expected; size is checked only in that case and equals
        // the slot count.
        ASSERT_EQ(c != nullptr, r.built);
        if (c != nullptr) {
            EXPECT_EQ(c->size(), r.size);
        }
    }
}

}  // namespace
