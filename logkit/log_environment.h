// What a logger reads from the machine: the monotonic clock, the local time
// and the ids of the calling thread and process. The platform's own readings
// serve the library; tests hand in fixed ones.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace orin::logkit {

class log_environment {
public:
    virtual ~log_environment() = default;
    virtual std::int64_t monotonic_ns() = 0;
    virtual platform::local_time local_now() = 0;
    virtual std::uint32_t thread_id() = 0;
    virtual std::uint32_t process_id() = 0;
};

// The readings of this machine; stateless and thread-safe.
class platform_environment final : public log_environment {
public:
    std::int64_t monotonic_ns() override { return platform::monotonic_ns(); }
    platform::local_time local_now() override { return platform::now_local(); }
    std::uint32_t thread_id() override { return platform::current_thread_id(); }
    std::uint32_t process_id() override { return platform::current_process_id(); }
};

}  // namespace orin::logkit
