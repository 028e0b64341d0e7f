// A test container that serves every set, ins and del slot: it records which
// slot was called with which arguments and answers what the test set up, so
// the change executors can be checked word by word without a real kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "containers/adt.h"
#include "core/type_desc.h"

namespace orin::db::nosql::nosql_db::testing {

template <typename K, typename V>
struct change_recorder : adt<K, V> {
    // What the last call saw.
    std::string slot;                    // empty: no slot was called
    std::vector<K> keys;                 // key arguments, in order (new key/element last)
    std::vector<std::uint64_t> numbers;  // counts, positions and handles, in order
    std::vector<V> values;               // mapped values
    // Counts every slot call since construction or the last forget, so a test can tell one call
    // from several that ended on the same slot.
    int calls = 0;

    // Set it to false to see how an executor handles a slot that fails; the slot still records its
    // arguments.
    bool answer = true;  // what every slot answers

    // The base needs a kind; map is passed whichever slots a test drives, since every slot here is
    // overridden.
    change_recorder() : adt<K, V>(container_kind::map) {}
    ~change_recorder() override = default;

    // Each del slot records its counts, positions or handle in numbers and its key bounds in keys,
    // lower bound first as the slot receives them.
    bool del_all() override { return note("del_all", {}, {}); }
    bool del_nth(std::uint64_t p) override { return note("del_nth", {}, {p}); }
    bool del_first() override { return note("del_first", {}, {}); }
    bool del_last() override { return note("del_last", {}, {}); }
    bool del_range(std::uint64_t a, std::uint64_t b) override { return note("del_range", {}, {a, b}); }
    bool del_first_k(std::uint64_t n) override { return note("del_first_k", {}, {n}); }
    bool del_last_k(std::uint64_t n) override { return note("del_last_k", {}, {n}); }
    bool del_ptr(std::uint64_t h) override { return note("del_ptr", {}, {h}); }
    bool del_lege(const K& a, const K& b) override { return note("del_lege", {a, b}, {}); }
    bool del_ltge(const K& a, const K& b) override { return note("del_ltge", {a, b}, {}); }
    bool del_legt(const K& a, const K& b) override { return note("del_legt", {a, b}, {}); }
    bool del_ltgt(const K& a, const K& b) override { return note("del_ltgt", {a, b}, {}); }
    bool del_max_k(std::uint64_t n) override { return note("del_max_k", {}, {n}); }
    bool del_min_k(std::uint64_t n) override { return note("del_min_k", {}, {n}); }
    bool del_max() override { return note("del_max", {}, {}); }
    bool del_min() override { return note("del_min", {}, {}); }
    bool del_eq(const K& k) override { return note("del_eq", {k}, {}); }
    bool del_gt(const K& k) override { return note("del_gt", {k}, {}); }
    bool del_lt(const K& k) override { return note("del_lt", {k}, {}); }
    bool del_ge(const K& k) override { return note("del_ge", {k}, {}); }
    bool del_le(const K& k) override { return note("del_le", {k}, {}); }

    // Ins slots put the element in keys and a position or handle in numbers; only ins_plain also
    // records a mapped value.
    bool ins_nth(std::uint64_t p, const K& e) override { return note("ins_nth", {e}, {p}); }
    bool ins_first(const K& e) override { return note("ins_first", {e}, {}); }
    bool ins_last(const K& e) override { return note("ins_last", {e}, {}); }
    bool ins_val(std::uint64_t h, const K& e) override { return note("ins_val", {e}, {h}); }
    bool ins_plain(const K& k, const V& v) override { return note("ins_plain", {k}, {}, {v}); }

    bool set_all(const K& e) override { return note("set_all", {e}, {}); }
    bool set_nth(std::uint64_t p, const K& e) override { return note("set_nth", {e}, {p}); }
    bool set_first(const K& e) override { return note("set_first", {e}, {}); }
    bool set_last(const K& e) override { return note("set_last", {e}, {}); }
    // The range bounds go to numbers, in the order received, and the new element to keys.
    bool set_range(std::uint64_t a, std::uint64_t b, const K& e) override {
        return note("set_range", {e}, {a, b});
    }
    bool set_first_k(std::uint64_t n, const K& e) override { return note("set_first_k", {e}, {n}); }
    bool set_last_k(std::uint64_t n, const K& e) override { return note("set_last_k", {e}, {n}); }
    bool set_val(std::uint64_t h, const K& e) override { return note("set_val", {e}, {h}); }
    // Key bounds come first in keys and the new element last, so keys[2] is the replacement.
    bool set_lege(const K& a, const K& b, const K& e) override { return note("set_lege", {a, b, e}, {}); }
    bool set_ltge(const K& a, const K& b, const K& e) override { return note("set_ltge", {a, b, e}, {}); }
    bool set_legt(const K& a, const K& b, const K& e) override { return note("set_legt", {a, b, e}, {}); }
    bool set_ltgt(const K& a, const K& b, const K& e) override { return note("set_ltgt", {a, b, e}, {}); }
    bool set_max_k(std::uint64_t n, const K& e) override { return note("set_max_k", {e}, {n}); }
    bool set_min_k(std::uint64_t n, const K& e) override { return note("set_min_k", {e}, {n}); }
    bool set_max(const K& e) override { return note("set_max", {e}, {}); }
    bool set_min(const K& e) override { return note("set_min", {e}, {}); }
    // The matched key is keys[0] and its replacement keys[1].
    bool set_eq(const K& k, const K& e) override { return note("set_eq", {k, e}, {}); }
    bool set_gt(const K& k, const K& e) override { return note("set_gt", {k, e}, {}); }
    bool set_lt(const K& k, const K& e) override { return note("set_lt", {k, e}, {}); }
    bool set_ge(const K& k, const K& e) override { return note("set_ge", {k, e}, {}); }
    bool set_le(const K& k, const K& e) override { return note("set_le", {k, e}, {}); }
    // Records the key in keys and the new mapped value in values, leaving numbers empty.
    bool set_value(const K& k, const V& v) override { return note("set_value", {k}, {}, {v}); }

    // Back to "nothing called".
    void forget() {
        // Clears every record and the call count; answer keeps what the test set.
        slot.clear();
        keys.clear();
        numbers.clear();
        values.clear();
        calls = 0;
    }

private:
    // Overwrites rather than appends, so the fields hold only the latest call's arguments, while
    // calls keeps counting; the vectors are taken by value and moved in.
    bool note(const char* name, std::vector<K> k, std::vector<std::uint64_t> n, std::vector<V> v = {}) {
        slot = name;
        keys = std::move(k);
        numbers = std::move(n);
        values = std::move(v);
        ++calls;
        return answer;
    }
};

}  // namespace orin::db::nosql::nosql_db::testing
