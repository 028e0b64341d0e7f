// The hash kinds: inserts and lookups per second on a hashmap, and the
// resident memory that a large, sparsely used hashtable costs (its slot
// array is backed page by page only where cells are stored).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "containers/adt_factory.h"
#include "containers/hm_adt.h"
#include "containers/ht_adt.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;

struct adt_destroy {
    void operator()(nosql::ab_adt* c) const { c->destroy(); }
};
template <typename C>
using owned = std::unique_ptr<C, adt_destroy>;

template <typename C>
owned<C> make(nosql::container_kind kind, const char* key, const char* value, std::uint64_t slots) {
    return owned<C>(dynamic_cast<C*>(nosql::adt_factory_select(kind, key, value, std::to_string(slots))));
}

// Resident bytes of this process (the second field of /proc/self/statm).
std::uint64_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size_pages = 0;
    std::uint64_t resident_pages = 0;
    statm >> size_pages >> resident_pages;
    return resident_pages * static_cast<std::uint64_t>(sysconf(_SC_PAGE_SIZE));
}

void hashmap_insert_and_get(benchmark::State& state) {
    const std::uint64_t keys = static_cast<std::uint64_t>(state.range(0));
    using map_type = nosql::hm_adt<std::uint32_t, std::uint64_t>;
    for (auto _ : state) {
        auto m = make<map_type>(nosql::container_kind::hashmap, "u32", "u64", keys);
        orin::xvector<std::uint64_t> values;
        for (std::uint32_t k = 0; k < keys; ++k) m->ins_plain(k, k);
        for (std::uint32_t k = 0; k < keys; ++k) m->get_value(k, values);
        benchmark::DoNotOptimize(values.size);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(2 * keys));
}
BENCHMARK(hashmap_insert_and_get)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A u64 hashtable of 2^arg slots holding 1,000 keys spread over its range:
// the resident growth per stored key stays near a page, not slots / keys
// pointers.
void sparse_hashtable_resident_bytes(benchmark::State& state) {
    const std::uint64_t slots = std::uint64_t{1} << state.range(0);
    constexpr std::uint64_t stored = 1000;
    using table_type = nosql::ht_adt<std::uint64_t, std::uint8_t>;
    std::uint64_t grown = 0;
    for (auto _ : state) {
        const std::uint64_t before = resident_bytes();
        auto t = make<table_type>(nosql::container_kind::hashtable, "u64", "u08", slots);
        if (t == nullptr) {
            state.SkipWithError("the table could not be had on this machine");
            return;
        }
        for (std::uint64_t i = 0; i < stored; ++i) t->ins_plain(i * (slots / stored), 0);
        grown = resident_bytes() - before;
        benchmark::DoNotOptimize(t->size());
    }
    state.counters["slot_array_bytes"] = static_cast<double>(slots * sizeof(void*));
    state.counters["resident_growth_bytes"] = static_cast<double>(grown);
    state.counters["bytes_per_key"] = static_cast<double>(grown) / stored;
}
BENCHMARK(sparse_hashtable_resident_bytes)->Arg(24)->Arg(28)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
