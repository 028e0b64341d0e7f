// login_throttle: counts failed logins per client address and bans an
// address that fails too often, for longer at each of four levels:
//
//   level  entered                         ban at failure  ban time
//   0      at the first failure (count 1)  30th            60 s
//   1      when its level-0 ban starts     20th            1,800 s
//   2      when its level-1 ban starts     5th             1,296,000 s (15 days)
//   3      when its level-2 ban starts     3rd             until the process ends
//
// Each ban keeps its deadline and is lifted when a lookup finds the
// deadline passed, so no thread waits out a ban and bans never delay each
// other. A lifted address stays at the level it was moved to. A successful
// login takes the address out of its level. Everything lives in memory.
// Invariant: an address is in at most one level map; it may be banned and
// in a level map at once.
//
// Thread safety: every member may be called from any thread; one mutex
// guards the ban map and the four level maps together. The clock function
// is called under that mutex.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "storage/server_maps.h"

namespace orin::server {

// Milliseconds on a monotonic clock; only differences count.
using throttle_clock = std::chrono::milliseconds (*)();

// The process's throttle clock (steady time in the program; a test build
// links its own).
std::chrono::milliseconds throttle_clock_now();

class login_throttle {
public:
    static constexpr std::size_t level_count = 4;
    static constexpr std::array<std::uint64_t, level_count> failure_limits = {30, 20, 5, 3};
    // Ban time of each level; the last one lasts until the process ends.
    static constexpr std::array<std::chrono::seconds, level_count - 1> ban_times = {
        std::chrono::seconds(60), std::chrono::seconds(1'800), std::chrono::seconds(1'296'000)};

    explicit login_throttle(throttle_clock now) : now_(now) {}
    login_throttle(const login_throttle&) = delete;
    login_throttle& operator=(const login_throttle&) = delete;

    // True iff the address is banned now; a ban whose deadline has passed is
    // lifted here and answers false.
    bool is_banned(std::string_view address);

    // Counts one failure. false: this failure has just banned the address
    // (the caller closes the connection); true otherwise.
    bool count_login_failure(std::string_view address);

    // Takes the address out of the level map that holds it, if any; a
    // running ban stays.
    void login_success_reset(std::string_view address);

    // For tests: the level map holding the address and its count there;
    // false when no level map holds it.
    bool level_of(std::string_view address, std::size_t& level, std::uint64_t& count);

private:
    // The level whose map holds the key, or level_count.
    std::size_t find_level(const xstr& key) const;

    static constexpr std::uint64_t banned_for_ever = UINT64_MAX;

    throttle_clock now_;
    std::mutex throttle_lock_;
    orin::adt::failed_login_maps failure_level_map_;
    // Banned address -> deadline in clock milliseconds (banned_for_ever: no deadline).
    orin::adt::failed_login_map ban_deadlines_;
    // Entries of ban_deadlines_, readable without the lock: while no address
    // is banned, is_banned answers at once.
    std::atomic<std::uint64_t> ban_count_{0};
};

}  // namespace orin::server
