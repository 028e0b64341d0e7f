#include "embed/kept_result_set.h"

namespace orin::embed {
namespace {

// The thread's kept set. Trivially destructible, so reading it never runs
// an initialiser and stays valid while other thread-exit destructors run.
// Initial-exec for the reason given in platform/thread_ordinal.cpp: every
// command reads it twice.
struct kept_slot {
    orin::result_set* set;
    bool takes;          // this thread has taken a set: what it releases is worth keeping
    bool owner_made;     // kept_set_owner is registered for this thread
    bool thread_ending;  // kept_set_owner has run: keep nothing more
};
__attribute__((tls_model("initial-exec"))) thread_local kept_slot kept{};

// Frees the kept set when its thread ends; made on the thread's first
// release that keeps a set. (Its registration keeps the library loaded
// until the thread ends, so threads that only release, as in the libraries
// whose entry points make sets of their own, never register one.)
struct kept_set_owner {
    ~kept_set_owner() {
        delete kept.set;
        kept.set = nullptr;
        kept.thread_ending = true;
    }
};

}  // namespace

orin::result_set* take_result_set() {
    kept_slot& slot = kept;
    orin::result_set* set = slot.set;
    if (set == nullptr) {
        slot.takes = true;
        return new orin::result_set;
    }
    slot.set = nullptr;
    return set;
}

void release_result_set(orin::result_set* set) noexcept {
    if (set == nullptr) return;
    kept_slot& slot = kept;
    if (slot.set != nullptr || !slot.takes || slot.thread_ending) {
        delete set;
        return;
    }
    if (!slot.owner_made) {
        thread_local kept_set_owner owner;
        static_cast<void>(owner);
        slot.owner_made = true;
    }
    set->destroy();
    slot.set = set;
}

}  // namespace orin::embed
