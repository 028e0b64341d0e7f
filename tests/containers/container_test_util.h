// Helpers of the container suites: building element values from small
// integers, turning xvectors into std::vectors, owning containers, and
// reading and loading the body of a container's record.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "containers/ab_adt.h"
#include "containers/element_codec.h"
#include "tests/support/test_keys.h"
#include "core/date_time.h"
#include "core/xstring.h"
#include "core/xvector.h"

namespace vyr_test {

namespace nosql = orin::db::nosql::nosql_db;

// Ends a container the way the database does.
struct adt_destroy {
    void operator()(nosql::ab_adt* c) const { c->destroy(); }
};
template <typename T>
using adt_ptr = std::unique_ptr<T, adt_destroy>;

// A new, empty container of class C, owned.
template <typename C>
adt_ptr<C> make() {
    return adt_ptr<C>(new C());
}

inline orin::xstr xs(const std::string& s) {
    orin::xstr x;
    x.resize(s.size(), 0);
    if (!s.empty()) std::memcpy(x.data, s.data(), s.size());
    return x;
}

inline std::string str(const orin::xstr& x) { return std::string(x.view()); }

// The i-th element of T for i in 0..999, strictly increasing in the key
// order of T (for 8-bit integers only i in 0..255).
template <typename T>
T element(int i) {
    if constexpr (std::is_same_v<T, orin::xstr>) {
        std::string s = std::to_string(1000 + i);  // same length: byte order = numeric order
        return xs("k" + s);
    } else if constexpr (std::is_same_v<T, orin::date>) {
        return orin::date(static_cast<std::uint16_t>(1500 + i), 1 + i % 12, 1 + i % 28);
    } else if constexpr (std::is_same_v<T, orin::time>) {
        return orin::time(static_cast<std::uint8_t>(i / 60), static_cast<std::uint8_t>(i % 60), 7,
                          static_cast<std::uint32_t>(i * 1000));
    } else if constexpr (std::is_same_v<T, orin::date_time>) {
        return orin::date_time(orin::date(2000, 1, 1),
                               orin::time(static_cast<std::uint8_t>(i / 60), static_cast<std::uint8_t>(i % 60), 0,
                                          static_cast<std::uint32_t>(i)));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(i) * static_cast<T>(1.5) - static_cast<T>(100);
    } else if constexpr (sizeof(T) == 1) {
        return static_cast<T>(std::is_signed_v<T> ? i % 256 - 128 : i % 256);
    } else {
        return static_cast<T>(std::is_signed_v<T> ? i - 500 : i);
    }
}

// Element equality by value (strings by bytes, records field by field).
template <typename T>
bool same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, orin::xstr>) {
        return a.view() == b.view();
    } else if constexpr (std::is_same_v<T, orin::date> || std::is_same_v<T, orin::time> ||
                         std::is_same_v<T, orin::date_time>) {
        return orin::field_equal(a, b);
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::memcmp(&a, &b, sizeof(T)) == 0 || a == b;
    } else {
        return a == b;
    }
}

template <typename T>
std::vector<T> to_vector(const orin::xvector<T>& v) {
    return std::vector<T>(v.begin(), v.end());
}

inline std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out.push_back(static_cast<char>(b));
    return out;
}

inline std::string u64_bytes(std::uint64_t v) {
    std::string out;
    nosql::put_u64(out, v);
    return out;
}

// The body a save wrote, after checking that the header comes first.
inline std::string body_of(nosql::ab_adt& c) {
    std::string record;
    EXPECT_TRUE(c.save(record));
    std::string header;
    c.write_header(header);
    EXPECT_EQ(record.compare(0, header.size(), header), 0);
    return record.substr(header.size());
}

// Loads body into c; left, when given, receives the bytes not consumed.
inline bool load_into(nosql::ab_adt& c, const std::string& body, std::size_t* left = nullptr) {
    orin::byte_reader in(body.data(), body.size());
    const bool ok = c.load(in);
    if (left != nullptr) *left = in.remaining();
    return ok;
}

}  // namespace vyr_test
