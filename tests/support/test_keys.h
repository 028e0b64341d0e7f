// Shared helpers of the test suites: seeded random data rich in the bytes
// that break careless code (0x00, 0x7f, 0x80, 0xff).
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace vyr_test {

// The one seed every randomized test starts from unless it names its own;
// tests print it with SCOPED_TRACE so a failure can be replayed.
constexpr std::uint64_t default_seed = 20261216;

// A byte string of `length` bytes; about a quarter of them are edge bytes.
std::string random_bytes(std::mt19937_64& rng, std::size_t length);

}  // namespace vyr_test
