/*
 * Drives a login throttle through a fake millisecond clock and checks its ban ladder: the 30th
 * failure from an address bans it for 60 seconds, later levels ban after fewer failures and for
 * longer, and the fourth ban never ends. Each test gets a fresh throttle on one global clock,
 * which tests move forward or set outright, and a helper counts failures until one is refused.
 */
#include "server/login_throttle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using orin::server::login_throttle;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The clock the throttles of these tests read; each test sets it.
std::atomic<long long> now_ms{0};
// The throttle reads time only through this function, so time moves only when a test changes
// now_ms.
milliseconds test_clock() { return milliseconds(now_ms.load()); }

class LoginThrottle : public ::testing::Test {
protected:
    // now_ms is a global that outlives each test, so every test restarts it at 1,000,000 ms.
    void SetUp() override { now_ms = 1'000'000; }
    void advance(milliseconds by) { now_ms += by.count(); }

    // Counts failures until one bans; answers how many it took.
    int failures_until_ban(const std::string& address) {
        // Answers the number of the first failure the throttle refuses, e.g. 30 for a fresh
        // address; -1 means no ban within 100 failures and fails any expectation of a count.
        for (int n = 1; n <= 100; ++n) {
            if (!throttle_.count_login_failure(address)) return n;
        }
        return -1;
    }

    login_throttle throttle_{test_clock};
};

TEST_F(LoginThrottle, TheThirtiethFailureBansForSixtySeconds) {
    EXPECT_EQ(failures_until_ban("10.0.0.1"), 30);
    EXPECT_TRUE(throttle_.is_banned("10.0.0.1"));
    EXPECT_FALSE(throttle_.is_banned("10.0.0.2"));
    // Still banned at 59.999 s after the 30th failure and free at exactly 60 s, so the deadline
    // instant itself is no longer banned.
    advance(seconds(60) - milliseconds(1));
    EXPECT_TRUE(throttle_.is_banned("10.0.0.1"));
    advance(milliseconds(1));
    EXPECT_FALSE(throttle_.is_banned("10.0.0.1"));
    // Seeded with 99 so that the expected 0 shows level_of wrote it: after the ban ends the
    // address sits at level 1 with its count started over.
    std::size_t level = 0;
    std::uint64_t count = 99;
    ASSERT_TRUE(throttle_.level_of("10.0.0.1", level, count));
    EXPECT_EQ(level, 1u);
    EXPECT_EQ(count, 0u);
}

TEST_F(LoginThrottle, EachLevelBansLongerUpToForEver) {
    struct level_case {
        int failures;
        milliseconds ban;
    };
    const level_case ladder[] = {
        {30, seconds(60)},
        {20, seconds(1'800)},
        {5, seconds(1'296'000)},
    };
    for (const level_case& step : ladder) {
        SCOPED_TRACE(step.failures);
        EXPECT_EQ(failures_until_ban("a"), step.failures);
        // Each step waits out its ban to the millisecond, so the next step counts at the next
        // level.
        advance(step.ban - milliseconds(1));
        EXPECT_TRUE(throttle_.is_banned("a"));
        advance(milliseconds(1));
        EXPECT_FALSE(throttle_.is_banned("a"));
    }
    // The level after the third ban refuses the third failure, and that address is still banned
    // 100 years later.
    EXPECT_EQ(failures_until_ban("a"), 3);
    advance(seconds(100LL * 365 * 24 * 3600));
    EXPECT_TRUE(throttle_.is_banned("a"));
    std::size_t level = 0;
    std::uint64_t count = 0;
    EXPECT_FALSE(throttle_.level_of("a", level, count)) << "a ban for ever leaves the level maps";
}

TEST_F(LoginThrottle, ASuccessfulLoginStartsTheCountAgain) {
    for (int n = 0; n < 29; ++n) ASSERT_TRUE(throttle_.count_login_failure("b"));
    throttle_.login_success_reset("b");
    std::size_t level = 0;
    std::uint64_t count = 0;
    EXPECT_FALSE(throttle_.level_of("b", level, count));
    EXPECT_EQ(failures_until_ban("b"), 30);
}

TEST_F(LoginThrottle, BansOfManyAddressesEachEndAtTheirOwnDeadline) {
    constexpr int addresses = 50;
    for (int a = 0; a < addresses; ++a) {
        ASSERT_EQ(failures_until_ban("192.168.0." + std::to_string(a)), 30);
        advance(seconds(1));
    }
    // Address a was banned a seconds after the first; after 60 + k seconds
    // exactly the addresses k+1 .. 49 are still banned.
    for (int k = 0; k < addresses; ++k) {
        // Set outright rather than advanced, so the clock is 60 + k seconds after the first ban;
        // e.g. k = 0 frees only address 0, whose deadline is exactly then.
        now_ms = 1'000'000 + milliseconds(seconds(60 + k)).count();
        for (int a = 0; a < addresses; ++a) {
            EXPECT_EQ(throttle_.is_banned("192.168.0." + std::to_string(a)), a > k) << k << " " << a;
        }
    }
}

TEST_F(LoginThrottle, FailuresFromManyThreadsAtOnceBanExactlyOnce) {
    constexpr int threads = 8;
    std::atomic<int> bans{0};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([this, &bans] {
            for (int n = 0; n < 5; ++n) {
                // 40 calls race on one address; bans counts refusals from every thread, so it is
                // atomic as well.
                if (!throttle_.count_login_failure("shared")) ++bans;
            }
        });
    }
    for (std::thread& thread : running) thread.join();
    EXPECT_EQ(bans.load(), 1) << "40 failures: one ban at the 30th, ten counted at level 1";
    std::size_t level = 0;
    std::uint64_t count = 0;
    ASSERT_TRUE(throttle_.level_of("shared", level, count));
    EXPECT_EQ(level, 1u);
    EXPECT_EQ(count, 10u);
}

}  // namespace
