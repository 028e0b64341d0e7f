// The result sets that the C entry points hand to their host: each thread
// keeps the last set released on it, and the next command answered on that
// thread reuses it, so a command and its release allocate no set of their
// own. A set released on one thread and reused on another is fine: the
// kept set holds nothing but its own (empty) object.
// Thread safety: each thread keeps its own set; the kept set is freed when
// its thread ends (a set released after that, from another thread-exit
// destructor, is freed at once).
#pragma once

#include "core/result_set.h"

namespace orin::embed {

// An empty result set for one command's answer: the thread's kept one, or
// a new one. The caller owns it and gives it back with release_result_set.
// Throws std::bad_alloc when no set is kept and none can be had.
orin::result_set* take_result_set();

// Empties `set` (its columns, cells and texts are freed) and keeps it for
// the thread's next take_result_set; frees it instead when the thread
// already keeps one or has never called take_result_set. Null is ignored.
void release_result_set(orin::result_set* set) noexcept;

}  // namespace orin::embed
