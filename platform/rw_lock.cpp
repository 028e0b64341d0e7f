#include "platform/rw_lock.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/clock.h"
#include "platform/thread_ordinal.h"

namespace orin::platform {

// Why the bias is sound: a reader through the table first claims its slot
// and then checks the mode; a writer first changes the mode (announces
// itself or clears the bias) and then looks at the slots. All four steps
// are sequentially consistent, so of a reader and a writer arriving
// together at least one sees the other: the reader gives its slot back and
// takes the pthread lock, or the writer waits until the slot is empty. The
// bias is turned on only by a reader that holds the pthread lock shared
// while no writer is announced, and turned off only by the exclusive
// holder, so a reader that came in through the table sees everything the
// last writer did (through the pthread lock and the mode), and a writer
// sees everything such a reader did before emptying its slot.

namespace {

constexpr std::uint32_t table_rows = 64;
constexpr std::uint32_t row_slots = 8;  // one cache line of pointers
// After turning the bias off, it stays off this many times as long as that took.
constexpr std::int64_t bias_pause_factor = 9;

struct alignas(64) reader_row {
    std::atomic<const rw_lock*> slots[row_slots];
};
// Slot c of row r names the lock that a thread of row r holds shared
// through the table. Each lock uses the one column its address hashes to;
// threads whose ordinals are equal modulo table_rows share a row.
reader_row reader_table[table_rows];

struct reader_record {
    std::uint32_t reader = 0;  // thread ordinal + 1; 0 until assigned
    std::uint32_t row = 0;
    std::uint8_t held = 0;     // bit c: this thread filled slot c of its row
};
// Initial-exec for the reason given in thread_ordinal.cpp.
__attribute__((tls_model("initial-exec"))) thread_local reader_record own;

reader_record& own_record() {
    if (own.reader == 0) {
        const std::uint32_t ordinal = thread_ordinal();
        own.reader = ordinal + 1;
        own.row = ordinal % table_rows;
    }
    return own;
}

std::uint32_t column_of(const rw_lock* lock) {
    constexpr int column_bits = 3;
    static_assert(row_slots == 1u << column_bits);
    return static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(lock) * 0x9E3779B97F4A7C15ULL) >>
                                      (64 - column_bits));
}

std::atomic<const rw_lock*>& slot_of(const reader_record& reader, std::uint32_t column) {
    return reader_table[reader.row].slots[column];
}

// A failing pthread call on a lock we own is a programming error (double
// unlock, unlock by a non-holder); there is no sound way to go on.
void check(int rc) {
    if (rc != 0) std::abort();
}

}  // namespace

rw_lock::rw_lock() {
    pthread_rwlockattr_t attr;
    check(pthread_rwlockattr_init(&attr));
    check(pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP));
    check(pthread_rwlock_init(&lock_, &attr));
    pthread_rwlockattr_destroy(&attr);
}

rw_lock::~rw_lock() { pthread_rwlock_destroy(&lock_); }

bool rw_lock::try_lock_through_table() {
    reader_record& me = own_record();
    const std::uint32_t column = column_of(this);
    std::atomic<const rw_lock*>& slot = slot_of(me, column);
    const rw_lock* empty = nullptr;
    // Taken: another lock of this column held by this thread, or a thread sharing the row.
    if (!slot.compare_exchange_strong(empty, this)) return false;
    if (mode_.load() == read_biased) {
        me.held = static_cast<std::uint8_t>(me.held | 1u << column);
        return true;
    }
    slot.store(nullptr, std::memory_order_release);
    return false;
}

void rw_lock::note_reader() {
    const std::uint32_t reader = own_record().reader;
    const std::uint32_t last = last_reader_.load(std::memory_order_relaxed);
    if (last == reader) return;  // the common case: the same thread again
    last_reader_.store(reader, std::memory_order_relaxed);
    if (last == 0 || mode_.load(std::memory_order_relaxed) != 0) return;
    if (monotonic_ns() < bias_paused_until_.load(std::memory_order_relaxed)) return;
    std::uint32_t idle = 0;
    mode_.compare_exchange_strong(idle, read_biased);
}

void rw_lock::lock_shared() {
    if (mode_.load(std::memory_order_acquire) == read_biased && try_lock_through_table()) return;
    check(pthread_rwlock_rdlock(&lock_));
    note_reader();
}

// Only through the pthread lock: it refuses while a writer waits, which a
// look at the mode cannot tell before the writer has announced itself.
bool rw_lock::try_lock_shared() {
    if (pthread_rwlock_tryrdlock(&lock_) != 0) return false;
    note_reader();
    return true;
}

void rw_lock::unlock_shared() {
    reader_record& me = own_record();
    const std::uint32_t column = column_of(this);
    if ((me.held >> column & 1u) != 0) {
        std::atomic<const rw_lock*>& slot = slot_of(me, column);
        // The bit says this thread fills the slot; with which of its locks, the slot says.
        if (slot.load(std::memory_order_relaxed) == this) {
            me.held = static_cast<std::uint8_t>(me.held & ~(1u << column));
            slot.store(nullptr, std::memory_order_release);
            return;
        }
    }
    check(pthread_rwlock_unlock(&lock_));
}

void rw_lock::lock_exclusive() {
    // Under the bias, announcing first sends new readers to the pthread
    // lock, where they queue behind this writer.
    const bool announce = (mode_.load(std::memory_order_relaxed) & read_biased) != 0;
    if (announce) mode_.fetch_add(writer_unit);
    check(pthread_rwlock_wrlock(&lock_));
    writer_announced_ = announce;
    if ((mode_.load() & read_biased) != 0) revoke_bias();
}

void rw_lock::unlock_exclusive() {
    const bool announced = writer_announced_;
    check(pthread_rwlock_unlock(&lock_));
    if (announced) mode_.fetch_sub(writer_unit);
}

bool rw_lock::is_read_biased() const { return (mode_.load() & read_biased) != 0; }

void rw_lock::revoke_bias() {
    const std::int64_t start = monotonic_ns();
    mode_.fetch_and(~read_biased);
    // Every thread that can have filled a slot holds an ordinal below this count.
    const std::uint32_t rows = std::min(thread_ordinals_handed_out(), table_rows);
    const std::uint32_t column = column_of(this);
    for (std::uint32_t row = 0; row < rows; ++row) {
        while (reader_table[row].slots[column].load() == this) std::this_thread::yield();
    }
    const std::int64_t end = monotonic_ns();
    bias_paused_until_.store(end + (end - start) * bias_pause_factor, std::memory_order_relaxed);
}

}  // namespace orin::platform
