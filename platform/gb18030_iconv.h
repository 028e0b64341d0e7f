// One-character GB18030 decoding through the C library's converter (iconv).
// The console's GB18030 table takes its bulk from here; see
// console/gb18030_decoder.h for the rules that take precedence.
// Not copyable; one object per thread (the converter keeps shift state).
#pragma once

#include <cstddef>
#include <cstdint>

namespace orin::platform {

class gb18030_iconv {
public:
    gb18030_iconv();
    ~gb18030_iconv();
    gb18030_iconv(const gb18030_iconv&) = delete;
    gb18030_iconv& operator=(const gb18030_iconv&) = delete;

    // True iff the C library offers a GB18030 converter.
    bool is_available() const;

    // Decodes exactly one character made of all `length` bytes into a code
    // point. false: no converter, the bytes are not one whole character, or
    // it has no Unicode code point (code_point is then 0).
    bool decode_one(const unsigned char* bytes, std::size_t length, std::uint32_t& code_point);

private:
    void* converter_;  // iconv_t, or null when unavailable
};

}  // namespace orin::platform
