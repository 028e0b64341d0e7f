// block_deque<T>: the element store of the deque container, a sequence that
// grows at both ends in constant time with constant-time positional access.
// Elements live in blocks of block_elements slots, made on first use and
// never moved; a block map, grown 16 entries at a time, finds them. Even
// map entries hold back-side blocks (entry 2k: back block k), odd entries
// front-side blocks (entry 2k + 1: front block k).
//
// Slots lie on a line of positions x: x >= 0 is back-side slot x, x < 0 is
// front-side slot -x - 1. The elements occupy the positions from
// offset - front_count up to, not including, offset + back_count, the first
// element lowest. Invariants: offset > 0 only while front_count == 0,
// offset < 0 only while back_count == 0, offset == 0 when empty; every
// position that holds an element lies in an allocated block; and
// |offset| < block_elements between operations (see recycle_*), so a deque
// used as a queue (push at one end, pop at the other) keeps bounded memory.
//
// A removed element stays in its slot (a string keeps its buffer) until a
// later push writes that slot again. Owns the map and every block; not
// copyable. Thread safety: none; the deque container's lock guards it.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace orin::adt {

template <typename T>
class block_deque {
public:
    static constexpr std::uint64_t block_elements = 1024;
    static constexpr std::uint64_t map_step = 16;  // entries added per map growth

    block_deque() = default;
    block_deque(const block_deque&) = delete;
    block_deque& operator=(const block_deque&) = delete;
    ~block_deque() { release(); }

    std::uint64_t size() const { return front_count_ + back_count_; }
    bool is_empty() const { return size() == 0; }

    // The slot of element i (0 = the first). requires: i < size().
    // The reference stays valid until the deque is released.
    T& at(std::uint64_t i) { return slot(position_of(i)); }
    const T& at(std::uint64_t i) const { return const_cast<block_deque*>(this)->at(i); }
    // requires: !is_empty().
    T& front() { return at(0); }
    T& back() { return at(size() - 1); }

    // Add a copy of value before the first / after the last element. The
    // value is copied, and any block or map allocated, before a counter
    // moves: on std::bad_alloc the deque is unchanged.
    void push_front(const T& value) {
        T copy(value);  // value may live in this deque
        const std::int64_t x = offset_ - static_cast<std::int64_t>(front_count_) - 1;
        slot_for_write(x) = std::move(copy);
        if (offset_ > 0) {
            --offset_;
            ++back_count_;
        } else {
            ++front_count_;
        }
    }
    void push_back(const T& value) {
        T copy(value);
        const std::int64_t x = offset_ + static_cast<std::int64_t>(back_count_);
        slot_for_write(x) = std::move(copy);
        if (offset_ < 0) {
            ++offset_;
            ++front_count_;
        } else {
            ++back_count_;
        }
    }

    // Inserts a copy of value so that it becomes element p; every other
    // element keeps its order. Moves the elements of the nearer half only.
    // false: p > size(), nothing changes. On std::bad_alloc the deque is
    // unchanged.
    bool insert_at(std::uint64_t p, const T& value) {
        const std::uint64_t n = size();
        if (p > n) return false;
        // The new element is pushed at the nearer end and exchanged inwards
        // until it stands at p; the elements it passes move one place out.
        if (2 * p < n) {
            push_front(value);
            for (std::uint64_t i = 1; i <= p; ++i) std::swap(at(i - 1), at(i));
        } else {
            push_back(value);
            for (std::uint64_t k = n; k > p; --k) std::swap(at(k), at(k - 1));
        }
        return true;
    }

    // Remove the first / the last element; an empty deque is left alone.
    void pop_front() {
        if (front_count_ > 0) {
            --front_count_;
        } else if (back_count_ > 0) {
            --back_count_;
            ++offset_;
        }
        settle();
    }
    void pop_back() {
        if (back_count_ > 0) {
            --back_count_;
        } else if (front_count_ > 0) {
            --front_count_;
            --offset_;
        }
        settle();
    }

    // Empties the deque; the map and the blocks stay for reuse.
    void clear() {
        front_count_ = 0;
        back_count_ = 0;
        offset_ = 0;
    }

    // Frees every block and the map; the deque is new again.
    void release() {
        for (std::uint64_t e = 0; e < map_size_; ++e) delete[] map_[e];
        delete[] map_;
        map_ = nullptr;
        map_size_ = 0;
        clear();
    }

    // Empty string when the invariants above hold, else the first fault found.
    // Looks at every element's block: O(size).
    std::string check_invariants() const {
        if (offset_ > 0 && front_count_ != 0) return "offset above 0 with front elements";
        if (offset_ < 0 && back_count_ != 0) return "offset below 0 with back elements";
        if (is_empty() && offset_ != 0) return "empty with an offset";
        const std::int64_t limit = static_cast<std::int64_t>(block_elements);
        if (offset_ >= limit || offset_ <= -limit) return "offset of a whole block or more";
        for (std::uint64_t i = 0; i < size(); ++i) {
            const std::uint64_t entry = entry_of(position_of(i));
            if (entry >= map_size_ || map_[entry] == nullptr) return "element " + std::to_string(i) + " has no block";
        }
        return {};
    }

    // Observers for tests and benchmarks.
    std::int64_t offset() const { return offset_; }
    std::uint64_t front_count() const { return front_count_; }
    std::uint64_t back_count() const { return back_count_; }
    std::uint64_t map_size() const { return map_size_; }
    std::uint64_t block_count() const {
        std::uint64_t blocks = 0;
        for (std::uint64_t e = 0; e < map_size_; ++e) blocks += map_[e] != nullptr;
        return blocks;
    }

private:
    T** map_ = nullptr;           // map_size_ block pointers, null until made
    std::int64_t offset_ = 0;     // the split between the two sides (above)
    std::uint64_t map_size_ = 0;  // entries of map_: 0, then a multiple of 16
    std::uint64_t front_count_ = 0;
    std::uint64_t back_count_ = 0;

    static std::uint64_t entry_of(std::int64_t x) {
        if (x >= 0) return 2 * (static_cast<std::uint64_t>(x) / block_elements);
        return 2 * ((static_cast<std::uint64_t>(-(x + 1))) / block_elements) + 1;
    }
    static std::uint64_t index_in_block(std::int64_t x) {
        if (x >= 0) return static_cast<std::uint64_t>(x) % block_elements;
        return static_cast<std::uint64_t>(-(x + 1)) % block_elements;
    }

    std::int64_t position_of(std::uint64_t i) const {
        return offset_ - static_cast<std::int64_t>(front_count_) + static_cast<std::int64_t>(i);
    }

    T& slot(std::int64_t x) { return map_[entry_of(x)][index_in_block(x)]; }

    // The slot at x, growing the map and making the block when needed.
    T& slot_for_write(std::int64_t x) {
        const std::uint64_t entry = entry_of(x);
        while (entry >= map_size_) grow_map();
        if (map_[entry] == nullptr) map_[entry] = new T[block_elements]();
        return map_[entry][index_in_block(x)];
    }

    // Adds map_step null entries; the old entries keep their indexes.
    // Throws std::bad_alloc before anything changes.
    void grow_map() {
        if (map_size_ > std::numeric_limits<std::uint64_t>::max() / sizeof(T*) - map_step) {
            throw std::bad_alloc();
        }
        T** grown = new T*[map_size_ + map_step]();
        for (std::uint64_t e = 0; e < map_size_; ++e) grown[e] = map_[e];
        delete[] map_;
        map_ = grown;
        map_size_ += map_step;
    }

    // After a removal: an emptied deque returns to offset 0, and whole
    // blocks vacated at the inner end of a side are moved to its outer end.
    void settle() {
        if (is_empty()) offset_ = 0;
        else if (offset_ >= static_cast<std::int64_t>(block_elements)) recycle_back();
        else if (offset_ <= -static_cast<std::int64_t>(block_elements)) recycle_front();
    }

    // The back side's blocks 0..m-1 (m = offset / block_elements) hold no
    // element: rotate the side's blocks 0..last left by m, so the vacated
    // ones come right after the last block in use, and shift the positions
    // by as many slots. Elements keep their slots; no block is allocated.
    void recycle_back() {
        const std::uint64_t m = static_cast<std::uint64_t>(offset_) / block_elements;
        const std::uint64_t last = (static_cast<std::uint64_t>(offset_) + back_count_ - 1) / block_elements;
        rotate_side(0, last + 1, m);
        offset_ -= static_cast<std::int64_t>(m * block_elements);
    }
    void recycle_front() {
        const std::uint64_t vacated = static_cast<std::uint64_t>(-offset_);
        const std::uint64_t m = vacated / block_elements;
        const std::uint64_t last = (vacated + front_count_ - 1) / block_elements;
        rotate_side(1, last + 1, m);
        offset_ += static_cast<std::int64_t>(m * block_elements);
    }

    // Rotates the blocks 0..count-1 of one side (entries 2k + side) left by m.
    void rotate_side(std::uint64_t side, std::uint64_t count, std::uint64_t m) {
        auto reverse = [&](std::uint64_t from, std::uint64_t n) {
            for (std::uint64_t i = 0; i < n / 2; ++i) {
                std::swap(map_[2 * (from + i) + side], map_[2 * (from + n - 1 - i) + side]);
            }
        };
        reverse(0, m);
        reverse(m, count - m);
        reverse(0, count);
    }
};

}  // namespace orin::adt
