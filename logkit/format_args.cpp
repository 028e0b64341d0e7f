/*
 * Each read takes the next value straight from a private copy of the caller's list, made at
 * construction and ended at destruction, so the caller's list stays unread.
 */
#include "logkit/format_args.h"

namespace orin::logkit {

va_format_args::va_format_args(va_list args) { va_copy(args_, args); }

va_format_args::~va_format_args() { va_end(args_); }

std::int32_t va_format_args::next_int() { return va_arg(args_, int); }

std::int64_t va_format_args::next_int64() { return va_arg(args_, long long); }

double va_format_args::next_double() { return va_arg(args_, double); }

const void* va_format_args::next_pointer() { return va_arg(args_, const void*); }

}  // namespace orin::logkit
