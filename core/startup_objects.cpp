#include "core/startup_objects.h"

namespace orin {
namespace {

// Defined last: it is destroyed (stopped and joined) first at exit.
task_pool process_pool;

}  // namespace

task_pool& process_task_pool() {
    return process_pool;
}

}  // namespace orin
