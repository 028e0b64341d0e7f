// The list of free vkeys of the database: a doubly linked list whose nodes
// live in one array indexed by the vkey itself, built in one allocation.
// The database needs it in full (every vkey of the table) at start-up and
// after every clear, so a node per allocation would cost a million
// allocations each time; and because a vkey's node is found by its index,
// moving a given vkey to the front (restore) needs no walk.
//
// Invariants: the list holds each listed vkey once; head has no prev, tail
// no next; count is the number of listed vkeys.
// No lock: the database lock guards it. Not copyable.
#pragma once

#include <cstdint>
#include <memory>

namespace orin::db::nosql::nosql_db {

class free_vkey_list {
public:
    // A list able to hold the vkeys 0 .. capacity - 1, holding all of them
    // in ascending order from the head. requires: capacity < 2^32 - 1.
    explicit free_vkey_list(std::uint64_t capacity);
    free_vkey_list(const free_vkey_list&) = delete;
    free_vkey_list& operator=(const free_vkey_list&) = delete;

    // Lists every vkey again, ascending from the head.
    void fill();

    std::uint64_t count() const { return count_; }
    bool is_empty() const { return count_ == 0; }
    // requires: !is_empty().
    std::uint64_t head() const { return head_; }
    // True iff vkey is listed. requires: vkey < capacity.
    bool contains(std::uint64_t vkey) const { return links_[vkey].listed; }
    // The vkey after vkey towards the tail; false at the tail.
    // requires: contains(vkey).
    bool next(std::uint64_t vkey, std::uint64_t& out) const;

    // Removes the head. requires: !is_empty().
    void pop_front();
    // Lists vkey at the front. requires: !contains(vkey), vkey < capacity.
    void push_front(std::uint64_t vkey);
    // Unlists vkey and lists it again at the front. requires: contains(vkey).
    void move_to_front(std::uint64_t vkey);

private:
    static constexpr std::uint32_t none = 0xFFFFFFFF;
    struct link {
        std::uint32_t prev;
        std::uint32_t next;
        bool listed;
    };

    void unlink(std::uint32_t v);

    std::uint64_t capacity_;
    std::unique_ptr<link[]> links_;
    std::uint32_t head_ = none;
    std::uint32_t tail_ = none;
    std::uint64_t count_ = 0;
};

}  // namespace orin::db::nosql::nosql_db
