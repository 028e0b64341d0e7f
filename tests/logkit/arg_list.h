// A formatter argument source over a list of typed values, for tests: it hands
// the values out in order and records every request whose type does not match
// the next value, so a test sees which argument types a format asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logkit/format_args.h"

namespace logkit_test {

struct arg {
    enum class kind { i32, i64, f64, ptr };
    kind type;
    std::int64_t integer = 0;
    double real = 0;
    const void* pointer = nullptr;
};

inline arg i32(std::int32_t v) { return {arg::kind::i32, v}; }
inline arg i64(std::int64_t v) { return {arg::kind::i64, v}; }
inline arg f64(double v) { return {arg::kind::f64, 0, v}; }
inline arg ptr(const void* v) { return {arg::kind::ptr, 0, 0, v}; }

class arg_list final : public orin::logkit::format_args {
public:
    explicit arg_list(std::vector<arg> values) : values_(std::move(values)) {}

    std::int32_t next_int() override { return static_cast<std::int32_t>(take(arg::kind::i32).integer); }
    std::int64_t next_int64() override { return take(arg::kind::i64).integer; }
    double next_double() override { return take(arg::kind::f64).real; }
    const void* next_pointer() override { return take(arg::kind::ptr).pointer; }

    std::size_t used() const { return next_; }
    const std::vector<std::string>& mismatches() const { return mismatches_; }

private:
    const arg& take(arg::kind wanted) {
        static const arg none{arg::kind::i32};
        if (next_ >= values_.size()) {
            mismatches_.push_back("argument " + std::to_string(next_) + " asked for but not given");
            ++next_;
            return none;
        }
        const arg& value = values_[next_];
        if (value.type != wanted) mismatches_.push_back("argument " + std::to_string(next_) + " read as another type");
        ++next_;
        return value.type == wanted ? value : none;
    }

    std::vector<arg> values_;
    std::size_t next_ = 0;
    std::vector<std::string> mismatches_;
};

}  // namespace logkit_test
