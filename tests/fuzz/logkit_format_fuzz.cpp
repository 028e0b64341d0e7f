// Feeds the log formatter arbitrary formats and arguments.
// Input: byte 0 selects the hex option, byte 1 the output size (0..255), then
// the format up to the first zero byte; the bytes after it are handed out as
// arguments. Every %s argument points at a read-only region that holds those
// bytes and is long enough for the largest precision a format can ask for,
// with an inaccessible page behind it. Besides the sanitizers, the target
// checks that storing never passes the size and agrees with counting.
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "logkit/log_format.h"

namespace {

constexpr std::size_t text_region_bytes = std::size_t{1} << 31;  // above any 32-bit precision
constexpr std::size_t page_bytes = 4096;

char* text_region() {
    static char* region = [] {
        void* mapping = mmap(nullptr, text_region_bytes + page_bytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapping == MAP_FAILED) std::abort();
        char* start = static_cast<char*>(mapping);
        mprotect(start + text_region_bytes, page_bytes, PROT_NONE);
        return start;
    }();
    return region;
}

class byte_args final : public orin::logkit::format_args {
public:
    byte_args(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::int32_t next_int() override { return static_cast<std::int32_t>(take(4)); }
    std::int64_t next_int64() override { return static_cast<std::int64_t>(take(8)); }
    double next_double() override {
        const std::uint64_t bits = take(8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const void* next_pointer() override { return (take(1) & 7) == 0 ? nullptr : text_region(); }

private:
    std::uint64_t take(std::size_t bytes) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes && at_ < size_; ++i, ++at_) {
            value |= static_cast<std::uint64_t>(data_[at_]) << (8 * i);
        }
        return value;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool hex = (data[0] & 1) != 0;
    const std::size_t out_size = data[1];
    data += 2;
    size -= 2;
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t format_length = zero != nullptr ? static_cast<std::size_t>(zero - data) : size;
    const std::string format(reinterpret_cast<const char*>(data), format_length);
    const std::uint8_t* arg_bytes = data + format_length + (zero != nullptr ? 1 : 0);
    const std::size_t arg_size = size - format_length - (zero != nullptr ? 1 : 0);

    static std::size_t text_used = 0;
    char* texts = text_region();
    std::memset(texts, 0, text_used);
    std::memcpy(texts, arg_bytes, arg_size);
    text_used = arg_size;

    // An exact-size heap buffer, so that one byte too many is a sanitizer report.
    auto out = std::make_unique<char[]>(out_size == 0 ? 1 : out_size);
    byte_args hex_args(arg_bytes, arg_size);
    std::size_t stored = 0;
    const int result = orin::logkit::log_format(hex, out.get(), out_size, format.c_str(), hex_args, &stored);
    if (stored > (out_size == 0 ? 0 : out_size - 1)) __builtin_trap();
    if (result >= 0 && static_cast<std::size_t>(result) != stored) __builtin_trap();

    byte_args plain_args(arg_bytes, arg_size);
    std::size_t plain_stored = 0;
    const int plain_result =
        orin::logkit::log_format(false, out.get(), out_size, format.c_str(), plain_args, &plain_stored);
    byte_args count_args(arg_bytes, arg_size);
    std::size_t counted = 0;
    const int count_result = orin::logkit::log_format(false, nullptr, 0, format.c_str(), count_args, &counted);
    if ((plain_result < 0) != (count_result < 0) || (result < 0) != (count_result < 0)) __builtin_trap();
    if (out_size > 0 && plain_stored != std::min(counted, out_size - 1)) __builtin_trap();
    return 0;
}
