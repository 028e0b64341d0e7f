// adt<K,V>: the container interface over a key type K and a value type V.
// It adds the get, del, ins and set operations to the base operations of
// ab_adt, and no data. Every operation's default body answers false and
// touches nothing (no lock, no change to the container, the caller's lists
// or out-parameters); each kind overrides the operations it serves.
//
// Calling rule: inputs first (keys and elements by const reference, counts,
// 1-based positions and list handles as u64 by value), then the output.
// Single results are written to `out`; list results are APPENDED to the
// caller's xvector, never replacing what it holds. true: done or found.
// false: refused, absent, out of range, or not served by this kind; the
// caller cannot tell these apart, and none of them is an engine error. An
// operation that answers false leaves single outputs unwritten.
// Lock rule: a body takes the container's lock itself for its whole work,
// shared for the get_* operations, exclusive for del_*, ins_* and set_*
// (set_value included). Callers never hold the container lock when calling.
//
// Meanings, where the words differ from the names: rank = elements
// smaller than key; idx = 0-based index of the first equal element; nth,
// range, first_k, last_k = 1-based positions (range clamps its end);
// lege/ltge/legt/ltgt = keys in [low,high], [low,high), (low,high],
// (low,high); max_k/min_k = the k largest/smallest (ascending); gt/lt/ge/le
// = keys beyond one bound; ptr/ptr_n/ptr_p/val = list handles; contain and
// ucontain = trie word present (ucontain ignoring ASCII case); value =
// mapped value(s) of a key. A set_* operation over keys re-keys the chosen
// elements to new_key (map kinds keep their values).
//
// The 196 pairs are instantiated once each, one generated unit per key
// type (containers/instances/adt.cpp.in). The pairs over u08 are declared
// extern below; the units that build classes over other pairs declare
// theirs, so the slot bodies are compiled only in those units.
#pragma once

#include <cstdint>

#include "containers/ab_adt.h"
#include "containers/element_types.h"
#include "core/xvector.h"

namespace orin::db::nosql::nosql_db {

using orin::xvector;

template <typename K, typename V>
struct adt : ab_adt {
    using key_type = K;
    using value_type = V;

    // get group.
    virtual bool get_rank(const K& /*key*/, std::uint64_t& /*out*/) { return false; }
    virtual bool get_all(xvector<K>& /*out*/) { return false; }
    virtual bool get_count(std::uint64_t& /*out*/) { return false; }
    virtual bool get_val(std::uint64_t /*handle*/, K& /*out*/) { return false; }
    virtual bool get_ptr(const K& /*key*/, std::uint64_t& /*out*/) { return false; }
    virtual bool get_ptr_n(std::uint64_t /*handle*/, std::uint64_t& /*out*/) { return false; }
    virtual bool get_ptr_p(std::uint64_t /*handle*/, std::uint64_t& /*out*/) { return false; }
    virtual bool get_idx(const K& /*key*/, std::uint64_t& /*out*/) { return false; }
    virtual bool get_nth(std::uint64_t /*pos*/, K& /*out*/) { return false; }
    virtual bool get_first(K& /*out*/) { return false; }
    virtual bool get_last(K& /*out*/) { return false; }
    virtual bool get_range(std::uint64_t /*first*/, std::uint64_t /*last*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_first_k(std::uint64_t /*k*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_last_k(std::uint64_t /*k*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_lege(const K& /*low*/, const K& /*high*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_ltge(const K& /*low*/, const K& /*high*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_legt(const K& /*low*/, const K& /*high*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_ltgt(const K& /*low*/, const K& /*high*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_max_k(std::uint64_t /*k*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_min_k(std::uint64_t /*k*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_max(K& /*out*/) { return false; }
    virtual bool get_min(K& /*out*/) { return false; }
    virtual bool get_eq(const K& /*key*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_gt(const K& /*bound*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_lt(const K& /*bound*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_ge(const K& /*bound*/, xvector<K>& /*out*/) { return false; }
    virtual bool get_le(const K& /*bound*/, xvector<K>& /*out*/) { return false; }

    // del group.
    virtual bool del_all() { return false; }
    virtual bool del_nth(std::uint64_t /*pos*/) { return false; }
    virtual bool del_first() { return false; }
    virtual bool del_last() { return false; }
    virtual bool del_range(std::uint64_t /*first*/, std::uint64_t /*last*/) { return false; }
    virtual bool del_first_k(std::uint64_t /*k*/) { return false; }
    virtual bool del_last_k(std::uint64_t /*k*/) { return false; }
    virtual bool del_ptr(std::uint64_t /*handle*/) { return false; }
    virtual bool del_lege(const K& /*low*/, const K& /*high*/) { return false; }
    virtual bool del_ltge(const K& /*low*/, const K& /*high*/) { return false; }
    virtual bool del_legt(const K& /*low*/, const K& /*high*/) { return false; }
    virtual bool del_ltgt(const K& /*low*/, const K& /*high*/) { return false; }
    virtual bool del_max_k(std::uint64_t /*k*/) { return false; }
    virtual bool del_min_k(std::uint64_t /*k*/) { return false; }
    virtual bool del_max() { return false; }
    virtual bool del_min() { return false; }
    virtual bool del_eq(const K& /*key*/) { return false; }
    virtual bool del_gt(const K& /*bound*/) { return false; }
    virtual bool del_lt(const K& /*bound*/) { return false; }
    virtual bool del_ge(const K& /*bound*/) { return false; }
    virtual bool del_le(const K& /*bound*/) { return false; }

    // ins group.
    virtual bool ins_nth(std::uint64_t /*pos*/, const K& /*element*/) { return false; }
    virtual bool ins_first(const K& /*element*/) { return false; }
    virtual bool ins_last(const K& /*element*/) { return false; }
    virtual bool ins_val(std::uint64_t /*handle*/, const K& /*element*/) { return false; }
    virtual bool ins_plain(const K& /*key*/, const V& /*value*/) { return false; }

    // set group.
    virtual bool set_all(const K& /*element*/) { return false; }
    virtual bool set_nth(std::uint64_t /*pos*/, const K& /*element*/) { return false; }
    virtual bool set_first(const K& /*element*/) { return false; }
    virtual bool set_last(const K& /*element*/) { return false; }
    virtual bool set_range(std::uint64_t /*first*/, std::uint64_t /*last*/, const K& /*element*/) { return false; }
    virtual bool set_first_k(std::uint64_t /*k*/, const K& /*element*/) { return false; }
    virtual bool set_last_k(std::uint64_t /*k*/, const K& /*element*/) { return false; }
    virtual bool set_val(std::uint64_t /*handle*/, const K& /*element*/) { return false; }
    virtual bool set_lege(const K& /*low*/, const K& /*high*/, const K& /*new_key*/) { return false; }
    virtual bool set_ltge(const K& /*low*/, const K& /*high*/, const K& /*new_key*/) { return false; }
    virtual bool set_legt(const K& /*low*/, const K& /*high*/, const K& /*new_key*/) { return false; }
    virtual bool set_ltgt(const K& /*low*/, const K& /*high*/, const K& /*new_key*/) { return false; }
    virtual bool set_max_k(std::uint64_t /*k*/, const K& /*new_key*/) { return false; }
    virtual bool set_min_k(std::uint64_t /*k*/, const K& /*new_key*/) { return false; }
    virtual bool set_max(const K& /*new_key*/) { return false; }
    virtual bool set_min(const K& /*new_key*/) { return false; }
    virtual bool set_eq(const K& /*key*/, const K& /*new_key*/) { return false; }
    virtual bool set_gt(const K& /*bound*/, const K& /*new_key*/) { return false; }
    virtual bool set_lt(const K& /*bound*/, const K& /*new_key*/) { return false; }
    virtual bool set_ge(const K& /*bound*/, const K& /*new_key*/) { return false; }
    virtual bool set_le(const K& /*bound*/, const K& /*new_key*/) { return false; }

    // word queries and mapped values.
    virtual bool get_contain(const K& /*key*/, bool& /*out*/) { return false; }
    virtual bool get_ucontain(const K& /*key*/, bool& /*out*/) { return false; }
    virtual bool get_value(const K& /*key*/, xvector<V>& /*out*/) { return false; }
    virtual bool set_value(const K& /*key*/, const V& /*value*/) { return false; }

protected:
    // A container of `kind` over K and V: the identity records exactly this
    // class's interface, so a cast by the identity names the object's type.
    explicit adt(container_kind kind)
        : ab_adt(container_identity{kind, orin::element_type_for<K>(), orin::element_type_for<V>()}) {}
    ~adt() override = default;
};

#define VYR_ADT_EXTERN(K) extern template struct adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_ADT_EXTERN)
#undef VYR_ADT_EXTERN

}  // namespace orin::db::nosql::nosql_db
