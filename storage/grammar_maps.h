// The grammar compiler's two working tables, alive for one compilation on
// one thread (no lock):
//   builder_map<Fn>      16-bit node-kind number (unsigned order) -> routine
//                        pointer Fn; the caller keeps count.
//   rule_name_map<Rec>   rule name -> the compiler's 16-byte record Rec
//                        (value-initialised, i.e. zero, when inserted). The
//                        key is a borrowed {pointer, length}: the grammar
//                        source must outlive the map, and destroying the
//                        map frees only its nodes. Names order by signed
//                        bytes, a proper prefix first; equal means the same
//                        length and bytes.
#pragma once

#include <cstdint>

#include "storage/avl_key_order.h"
#include "storage/avl_tree.h"

namespace orin::adt {

template <class Fn>
using builder_map = avl_tree<std::uint16_t, Fn, avl_keys::unique>;

// Bytes owned by someone else; the viewer must not outlive them.
struct borrowed_text {
    const char* data;
    std::uint64_t length;
};

struct borrowed_text_order {
    static bool less(const borrowed_text& a, const borrowed_text& b) {
        return compare_signed_bytes(a.data, a.length, b.data, b.length) < 0;
    }
    static bool equal(const borrowed_text& a, const borrowed_text& b) {
        return compare_signed_bytes(a.data, a.length, b.data, b.length) == 0;
    }
};

template <class Rec>
using rule_name_map = avl_tree<borrowed_text, Rec, avl_keys::unique, borrowed_text_order>;

// The address of the record stored under text; a text not yet present is
// first stored with a zero record and the map's count raised by 1. The
// address stays valid until that node is erased or the map is cleared.
// Allocation failure propagates and leaves the map unchanged.
template <class Rec>
Rec* find_or_insert(rule_name_map<Rec>& map, borrowed_text text) {
    auto* node = map.find(text);
    if (node == nullptr) {
        if (map.insert_item({text, Rec{}})) ++map.count;
        node = map.find(text);
    }
    return &node->value;
}

}  // namespace orin::adt
