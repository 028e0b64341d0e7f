// Helpers of the set and multiset suites: the two classes over (K, u08),
// building containers from element indices (vyr_test::element), reading
// them back, and calling the get, del and set slots by operation word so
// that one table drives each family.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "container_test_util.h"
#include "containers/adt.h"
#include "containers/multiset_adt.h"
#include "containers/set_adt.h"

namespace vyr_test {

template <typename K>
using set_of = nosql::set_adt<K, std::uint8_t>;
template <typename K>
using multiset_of = nosql::multiset_adt<K, std::uint8_t>;

// A k that lists every key (and the rank answer of an absent key).
constexpr std::uint64_t all_k = ~std::uint64_t{0};

enum class word { lege, ltge, legt, ltgt, eq, gt, lt, ge, le, max_k, min_k, max, min };

inline std::string word_name(word w) {
    static const char* const names[] = {"lege", "ltge", "legt", "ltgt", "eq", "gt", "lt",
                                        "ge",   "le",   "max_k", "min_k", "max", "min"};
    return names[static_cast<int>(w)];
}

template <typename K>
using set_if = nosql::adt<K, std::uint8_t>;

template <typename K>
void insert_all(set_if<K>& c, const std::vector<int>& indices) {
    for (int i : indices) ASSERT_TRUE(c.ins_plain(element<K>(i), 0)) << "index " << i;
}

template <typename K>
std::vector<K> all_keys(set_if<K>& c) {
    orin::xvector<K> out;
    EXPECT_TRUE(c.get_all(out));
    return to_vector(out);
}

template <typename K>
::testing::AssertionResult same_keys(const std::vector<K>& got, const std::vector<K>& want) {
    bool equal = got.size() == want.size();
    for (std::size_t i = 0; equal && i < got.size(); ++i) equal = same(got[i], want[i]);
    if (equal) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.size() << " keys, want " << want.size();
}

// The get slot of word w; a and b are element indices, k the count.
template <typename K>
bool get_by(set_if<K>& c, word w, int a, int b, std::uint64_t k, orin::xvector<K>& out) {
    const K ka = element<K>(a);
    const K kb = element<K>(b);
    switch (w) {
        case word::lege: return c.get_lege(ka, kb, out);
        case word::ltge: return c.get_ltge(ka, kb, out);
        case word::legt: return c.get_legt(ka, kb, out);
        case word::ltgt: return c.get_ltgt(ka, kb, out);
        case word::eq: return c.get_eq(ka, out);
        case word::gt: return c.get_gt(ka, out);
        case word::lt: return c.get_lt(ka, out);
        case word::ge: return c.get_ge(ka, out);
        case word::le: return c.get_le(ka, out);
        case word::max_k: return c.get_max_k(k, out);
        case word::min_k: return c.get_min_k(k, out);
        case word::max:
        case word::min: {
            K one{};
            const bool found = w == word::max ? c.get_max(one) : c.get_min(one);
            if (found) {
                out.resize(1);
                out[0] = one;
            }
            return found;
        }
    }
    return false;
}

template <typename K>
bool del_by(set_if<K>& c, word w, int a, int b, std::uint64_t k) {
    const K ka = element<K>(a);
    const K kb = element<K>(b);
    switch (w) {
        case word::lege: return c.del_lege(ka, kb);
        case word::ltge: return c.del_ltge(ka, kb);
        case word::legt: return c.del_legt(ka, kb);
        case word::ltgt: return c.del_ltgt(ka, kb);
        case word::eq: return c.del_eq(ka);
        case word::gt: return c.del_gt(ka);
        case word::lt: return c.del_lt(ka);
        case word::ge: return c.del_ge(ka);
        case word::le: return c.del_le(ka);
        case word::max_k: return c.del_max_k(k);
        case word::min_k: return c.del_min_k(k);
        case word::max: return c.del_max();
        case word::min: return c.del_min();
    }
    return false;
}

// The set slot of word w with the new key element<K>(v).
template <typename K>
bool set_by(set_if<K>& c, word w, int a, int b, std::uint64_t k, int v) {
    const K ka = element<K>(a);
    const K kb = element<K>(b);
    const K kv = element<K>(v);
    switch (w) {
        case word::lege: return c.set_lege(ka, kb, kv);
        case word::ltge: return c.set_ltge(ka, kb, kv);
        case word::legt: return c.set_legt(ka, kb, kv);
        case word::ltgt: return c.set_ltgt(ka, kb, kv);
        case word::eq: return c.set_eq(ka, kv);
        case word::gt: return c.set_gt(ka, kv);
        case word::lt: return c.set_lt(ka, kv);
        case word::ge: return c.set_ge(ka, kv);
        case word::le: return c.set_le(ka, kv);
        case word::max_k: return c.set_max_k(k, kv);
        case word::min_k: return c.set_min_k(k, kv);
        case word::max: return c.set_max(kv);
        case word::min: return c.set_min(kv);
    }
    return false;
}

// One row of a slot table: word, arguments (element indices, count), the
// answer, and the keys expected afterwards (the list for get, the
// container's content for del and set).
struct slot_case {
    std::vector<int> start;  // element indices inserted first, in this order
    word w;
    int a;
    int b;
    std::uint64_t k;
    int v;
    bool answer;
    std::vector<int> keys;
};

inline std::string trace_of(const slot_case& c) {
    return word_name(c.w) + " a=" + std::to_string(c.a) + " b=" + std::to_string(c.b) +
           " k=" + std::to_string(c.k) + " v=" + std::to_string(c.v);
}

template <typename K>
std::vector<K> elements_of(const std::vector<int>& indices) {
    std::vector<K> out;
    for (int i : indices) out.push_back(element<K>(i));
    return out;
}

}  // namespace vyr_test
