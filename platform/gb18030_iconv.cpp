/*
 * Wraps one iconv converter from GB18030 to wchar_t, opened by the constructor and closed by the
 * destructor; a null handle means there is none. decode_one resets the converter and copies the
 * input to a local buffer. It accepts only a conversion that consumes every byte and yields
 * exactly one wide unit.
 */
#include "platform/gb18030_iconv.h"

#include <iconv.h>

#include <cwchar>

namespace orin::platform {

gb18030_iconv::gb18030_iconv() : converter_(nullptr) {
    const iconv_t converter = ::iconv_open("WCHAR_T", "GB18030");
    if (converter != reinterpret_cast<iconv_t>(-1)) converter_ = converter;  // -1: no such converter
}

gb18030_iconv::~gb18030_iconv() {
    if (converter_ != nullptr) ::iconv_close(static_cast<iconv_t>(converter_));
}

bool gb18030_iconv::is_available() const { return converter_ != nullptr; }

bool gb18030_iconv::decode_one(const unsigned char* bytes, std::size_t length,
                               std::uint32_t& code_point) {
    code_point = 0;
    if (converter_ == nullptr || length == 0) return false;
    const iconv_t converter = static_cast<iconv_t>(converter_);
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);  // back to the initial state

    unsigned char in_bytes[4] = {};
    // A GB18030 character is one, two or four bytes long, so longer input cannot be one character.
    if (length > sizeof in_bytes) return false;
    for (std::size_t i = 0; i < length; ++i) in_bytes[i] = bytes[i];
    wchar_t out_units[2] = {};  // glibc's wchar_t is one UTF-32 unit in host order
    char* in = reinterpret_cast<char*>(in_bytes);
    char* out = reinterpret_cast<char*>(out_units);
    std::size_t in_left = length;
    std::size_t out_left = sizeof out_units;
    // Invalid or incomplete input makes iconv fail. Two ASCII bytes do convert, but they give two
    // units, which the check below rejects.
    if (::iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) return false;
    // Exactly one unit out, every input byte consumed.
    if (in_left != 0 || sizeof out_units - out_left != sizeof(wchar_t)) return false;
    code_point = static_cast<std::uint32_t>(out_units[0]);
    return true;
}

}  // namespace orin::platform
