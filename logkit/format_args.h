// Where the log formatter takes its arguments from: one value per call, in
// the order the conversions ask for them. va_format_args reads a C variable
// argument list; other sources (tests, fuzzing) hand out values of their own.
// A source is used by one formatting call at a time.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace orin::logkit {

class format_args {
public:
    virtual ~format_args() = default;

    // An int-sized argument: widths and precisions from "*", %c, and the
    // integer conversions of 8, 16 and 32 bits (signed or unsigned alike).
    virtual std::int32_t next_int() = 0;
    // A 64-bit integer argument (lengths ll, j, z, t).
    virtual std::int64_t next_int64() = 0;
    virtual double next_double() = 0;
    // A pointer argument (%s and %p). For %s it must address the bytes the
    // conversion reads: up to a zero byte, or exactly the precision's count.
    virtual const void* next_pointer() = 0;
};

// Reads a copy of a caller's variable argument list; the caller's own list is
// left for the caller to end. Not copyable: the list is read once.
class va_format_args final : public format_args {
public:
    explicit va_format_args(va_list args);
    ~va_format_args() override;
    va_format_args(const va_format_args&) = delete;
    va_format_args& operator=(const va_format_args&) = delete;

    std::int32_t next_int() override;
    std::int64_t next_int64() override;
    double next_double() override;
    const void* next_pointer() override;

private:
    va_list args_;
};

}  // namespace orin::logkit
