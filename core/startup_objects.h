// Process-wide objects built by static initialisation before main runs and
// kept until normal process exit.
// Order: objects that tasks of the pool use are defined before the pool in
// startup_objects.cpp, so at exit they are destroyed only after the pool has
// been stopped and its workers joined.
// These accessors must not be called from other static initialisers.
#pragma once

#include "core/task_pool.h"

namespace orin {

// The process-wide pool: 4 workers, running from before main; stopped and
// joined at normal exit. The reference stays valid until then.
task_pool& process_task_pool();

}  // namespace orin
