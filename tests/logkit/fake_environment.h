// A logger environment whose clock, local time and ids the test sets.
#pragma once

#include "logkit/log_environment.h"

namespace logkit_test {

class fake_environment final : public orin::logkit::log_environment {
public:
    std::int64_t monotonic_ns() override { return now_ns; }
    orin::platform::local_time local_now() override { return local; }
    std::uint32_t thread_id() override { return thread; }
    std::uint32_t process_id() override { return process; }

    std::int64_t now_ns = 1'000'000'000;
    orin::platform::local_time local{2024, 3, 1, 9, 5, 3, 42};
    std::uint32_t thread = 0x1a2b;
    std::uint32_t process = 4242;
};

}  // namespace logkit_test
