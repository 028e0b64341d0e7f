// A test container that serves every get slot: it records which slot was
// called with which arguments and answers what the test set up. It lets the
// get executor be checked word by word without a real container kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "containers/adt.h"
#include "core/type_desc.h"

namespace orin::db::nosql::nosql_db::testing {

// Each override passes its arguments to one of five private helpers, chosen by the shape of its
// output: a key list, one key, a u64, a flag, or V values for get_value. Every call first
// overwrites the record of the previous call. When answer is false, the slot returns false and
// leaves its output untouched; otherwise it writes the prepared answer.
template <typename K, typename V>
struct recording_adt : adt<K, V> {
    // What the last call saw.
    std::string slot;                  // empty: no slot was called
    // Holds only the K arguments: get_lege(a, b) leaves {a, b} and get_rank(k) leaves {k}, while
    // slots that take only numbers leave it empty.
    std::vector<K> keys;               // key arguments, in order
    // Position and handle arguments land here, not in keys: get_range(a, b) leaves {a, b}, and
    // get_val and get_nth leave their one number. Key-taking slots leave it empty.
    std::vector<std::uint64_t> numbers;  // counts, positions and handles, in order
    // Set only by the u64-output slots, and before answer is checked, so it also shows what the
    // caller passed on a refused call. Other slots leave the old value in place.
    std::uint64_t number_at_call = 0;  // start value of a u64 out-parameter
    // The output list's size before anything is appended. It is taken even when answer is false,
    // so a test can tell whether the caller handed over an empty list or a filled one.
    std::uint64_t list_size_at_call = 0;

    // What the next call answers.
    bool answer = true;
    // Appended to whatever the caller's list already holds; nothing is cleared first.
    std::vector<K> list;               // appended to list outputs
    K single{};                        // written to key outputs
    std::uint64_t number = 0;          // written to u64 outputs
    bool flag = false;                 // written to flag outputs
    // Read by get_value only; the key-list slots use list instead.
    std::vector<V> values;             // appended by get_value

    // The kind goes straight to the adt base; map is used when a test gives none.
    explicit recording_adt(container_kind kind = container_kind::map) : adt<K, V>(kind) {}
    ~recording_adt() override = default;

    // The key is recorded in keys and numbers stays empty, the same as for get_ptr and get_idx.
    bool get_rank(const K& k, std::uint64_t& o) override { return number_out("get_rank", {k}, {}, o); }
    bool get_all(xvector<K>& o) override { return list_out("get_all", {}, {}, o); }
    bool get_count(std::uint64_t& o) override { return number_out("get_count", {}, {}, o); }
    // The handle is recorded in numbers, because key_out records no keys.
    bool get_val(std::uint64_t h, K& o) override { return key_out("get_val", {h}, o); }
    bool get_ptr(const K& k, std::uint64_t& o) override { return number_out("get_ptr", {k}, {}, o); }
    // get_ptr_n and get_ptr_p record their handle in numbers and report the out-parameter's start
    // value through number_at_call.
    bool get_ptr_n(std::uint64_t h, std::uint64_t& o) override { return number_out("get_ptr_n", {}, {h}, o); }
    bool get_ptr_p(std::uint64_t h, std::uint64_t& o) override { return number_out("get_ptr_p", {}, {h}, o); }
    bool get_idx(const K& k, std::uint64_t& o) override { return number_out("get_idx", {k}, {}, o); }
    bool get_nth(std::uint64_t p, K& o) override { return key_out("get_nth", {p}, o); }
    bool get_first(K& o) override { return key_out("get_first", {}, o); }
    bool get_last(K& o) override { return key_out("get_last", {}, o); }
    bool get_range(std::uint64_t a, std::uint64_t b, xvector<K>& o) override {
        return list_out("get_range", {}, {a, b}, o);
    }
    bool get_first_k(std::uint64_t n, xvector<K>& o) override { return list_out("get_first_k", {}, {n}, o); }
    bool get_last_k(std::uint64_t n, xvector<K>& o) override { return list_out("get_last_k", {}, {n}, o); }
    bool get_lege(const K& a, const K& b, xvector<K>& o) override { return list_out("get_lege", {a, b}, {}, o); }
    bool get_ltge(const K& a, const K& b, xvector<K>& o) override { return list_out("get_ltge", {a, b}, {}, o); }
    bool get_legt(const K& a, const K& b, xvector<K>& o) override { return list_out("get_legt", {a, b}, {}, o); }
    bool get_ltgt(const K& a, const K& b, xvector<K>& o) override { return list_out("get_ltgt", {a, b}, {}, o); }
    bool get_max_k(std::uint64_t n, xvector<K>& o) override { return list_out("get_max_k", {}, {n}, o); }
    bool get_min_k(std::uint64_t n, xvector<K>& o) override { return list_out("get_min_k", {}, {n}, o); }
    bool get_max(K& o) override { return key_out("get_max", {}, o); }
    bool get_min(K& o) override { return key_out("get_min", {}, o); }
    bool get_eq(const K& k, xvector<K>& o) override { return list_out("get_eq", {k}, {}, o); }
    bool get_gt(const K& k, xvector<K>& o) override { return list_out("get_gt", {k}, {}, o); }
    bool get_lt(const K& k, xvector<K>& o) override { return list_out("get_lt", {k}, {}, o); }
    bool get_ge(const K& k, xvector<K>& o) override { return list_out("get_ge", {k}, {}, o); }
    bool get_le(const K& k, xvector<K>& o) override { return list_out("get_le", {k}, {}, o); }
    // Both contain slots record the key and write flag, not number.
    bool get_contain(const K& k, bool& o) override { return flag_out("get_contain", k, o); }
    bool get_ucontain(const K& k, bool& o) override { return flag_out("get_ucontain", k, o); }
    // This slot needs its own body because its output holds V elements, not K keys, so list_out
    // cannot serve it.
    bool get_value(const K& k, xvector<V>& o) override {
        record("get_value", {k}, {});
        list_size_at_call = o.size;
        if (!answer) return false;
        for (const V& v : values) o.push_back(v);
        return true;
    }

private:
    // Replaces slot, keys and numbers all together, so a test only ever sees the latest call,
    // never an accumulation of calls.
    void record(const char* name, std::vector<K> k, std::vector<std::uint64_t> n) {
        slot = name;
        keys = std::move(k);
        numbers = std::move(n);
    }
    // Records the list's size at the call before the answer check, then appends the prepared list
    // on success.
    bool list_out(const char* name, std::vector<K> k, std::vector<std::uint64_t> n, xvector<K>& o) {
        record(name, std::move(k), std::move(n));
        list_size_at_call = o.size;
        if (!answer) return false;
        for (const K& key : list) o.push_back(key);
        return true;
    }
    // On a false answer, o keeps whatever the caller put in it.
    bool key_out(const char* name, std::vector<std::uint64_t> n, K& o) {
        record(name, {}, std::move(n));
        if (!answer) return false;
        o = single;
        return true;
    }
    // number_at_call is read before o is overwritten, so it holds the caller's start value, not
    // the answer.
    bool number_out(const char* name, std::vector<K> k, std::vector<std::uint64_t> n, std::uint64_t& o) {
        record(name, std::move(k), std::move(n));
        number_at_call = o;
        if (!answer) return false;
        o = number;
        return true;
    }
    // The one key argument is recorded, and no number is recorded.
    bool flag_out(const char* name, const K& k, bool& o) {
        record(name, {k}, {});
        if (!answer) return false;
        o = flag;
        return true;
    }
};

}  // namespace orin::db::nosql::nosql_db::testing
