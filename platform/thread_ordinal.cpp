#include "platform/thread_ordinal.h"

#include <atomic>

namespace orin::platform {

namespace {
std::atomic<std::uint32_t> handed_out{0};
// Initial-exec: the locks read it on every hold, and the general model would
// make each read a call. The libraries that hold it keep only a few bytes of
// thread-local data, which fits the static space even when a host loads
// them with dlopen.
__attribute__((tls_model("initial-exec"))) thread_local std::uint32_t own_ordinal_plus_one = 0;
}  // namespace

std::uint32_t thread_ordinal() {
    if (own_ordinal_plus_one == 0) own_ordinal_plus_one = handed_out.fetch_add(1) + 1;
    return own_ordinal_plus_one - 1;
}

std::uint32_t thread_ordinals_handed_out() { return handed_out.load(); }

}  // namespace orin::platform
