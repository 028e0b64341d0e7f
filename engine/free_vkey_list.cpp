/*
 * Threads the free vkeys through one array of links indexed by vkey, with none marking a missing
 * neighbour and the listed flag marking membership. Every removal, by pop_front or move_to_front,
 * goes through unlink, which mends the neighbours and head or tail.
 */
#include "engine/free_vkey_list.h"

#include <cassert>

namespace orin::db::nosql::nosql_db {

free_vkey_list::free_vkey_list(std::uint64_t capacity)
    : capacity_(capacity), links_(new link[capacity]) {
    // Keeping capacity below none keeps every real vkey distinct from the sentinel for a missing
    // neighbour.
    assert(capacity < none);
    fill();
}

void free_vkey_list::fill() {
    if (capacity_ == 0) return;
    const auto last = static_cast<std::uint32_t>(capacity_ - 1);
    for (std::uint32_t v = 0; v <= last; ++v) {
        // Example with capacity 3: the links become {none, 1}, {0, 2}, {1, none}, all listed, so
        // the head is 0 and the tail 2.
        links_[v] = link{v == 0 ? none : v - 1, v == last ? none : v + 1, true};
    }
    head_ = 0;
    tail_ = last;
    count_ = capacity_;
}

bool free_vkey_list::next(std::uint64_t vkey, std::uint64_t& out) const {
    assert(contains(vkey));
    const std::uint32_t n = links_[vkey].next;
    if (n == none) return false;
    out = n;
    return true;
}

void free_vkey_list::pop_front() {
    assert(!is_empty());
    unlink(head_);
}

void free_vkey_list::push_front(std::uint64_t vkey) {
    assert(vkey < capacity_ && !contains(vkey));
    const auto v = static_cast<std::uint32_t>(vkey);
    links_[v] = link{none, head_, true};
    if (head_ != none) links_[head_].prev = v;
    head_ = v;
    if (tail_ == none) tail_ = v;
    ++count_;
}

void free_vkey_list::move_to_front(std::uint64_t vkey) {
    assert(contains(vkey));
    if (vkey == head_) return;
    unlink(static_cast<std::uint32_t>(vkey));
    push_front(vkey);
}

void free_vkey_list::unlink(std::uint32_t v) {
    link& l = links_[v];
    if (l.prev == none) {
        head_ = l.next;
    } else {
        links_[l.prev].next = l.next;
    }
    if (l.next == none) {
        tail_ = l.prev;
    } else {
        links_[l.next].prev = l.prev;
    }
    // Clearing the node marks it unlisted, which contains reads and push_front requires.
    l = link{none, none, false};
    --count_;
}

}  // namespace orin::db::nosql::nosql_db
