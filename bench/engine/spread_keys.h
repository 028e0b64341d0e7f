// The keys of the benchmarks on a map of 1,000,000 i64 keys: keys spread
// over the i64 range, so that their numerals vary in length, and the stored
// keys probed in one fixed random order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace vyr_bench {

inline constexpr std::int64_t spread_key_count = 1'000'000;

// Stored keys lie 2,654,435,761 apart, so spread_key(i) + 1 is never stored.
inline std::int64_t spread_key(std::int64_t i) { return (i * 2'654'435'761LL) - 1'000'000'000'000LL; }

// The indexes 0 .. spread_key_count - 1 shuffled by `seed`, the first n.
inline std::vector<std::int64_t> shuffled_indexes(std::size_t n, std::uint64_t seed) {
    std::vector<std::int64_t> all(spread_key_count);
    for (std::int64_t i = 0; i < spread_key_count; ++i) all[i] = i;
    std::shuffle(all.begin(), all.end(), std::mt19937_64(seed));
    all.resize(n);
    return all;
}

}  // namespace vyr_bench
