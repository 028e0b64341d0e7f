// The list that a get word's container operation fills before its elements
// become the answer column. For the fixed-size element types each thread
// keeps one list per type from command to command, so a short answer needs
// no allocation for it: the list is emptied before each use and released
// after a use that grew it past kept_list_capacity elements. Strings get a
// list of their own every time, since their elements own buffers that a
// kept list would hold on to; so does a second list of one type that is
// alive at the same time as the first.
// Not copyable; one per executor call, on its stack. The kept lists belong
// to their thread.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/xstring.h"
#include "core/xvector.h"

namespace orin::db::nosql::nosql_db {

// Elements a kept list may keep room for between commands.
inline constexpr std::uint64_t kept_list_capacity = 256;

template <typename T>
class answer_list {
public:
    answer_list() : items_(pick()) { items_.resize(0); }
    ~answer_list() {
        if constexpr (keeps) {
            if (kept_ != nullptr) {
                if (items_.capacity > kept_list_capacity) items_.destroy();
                kept_->in_use = false;
            }
        }
    }
    answer_list(const answer_list&) = delete;
    answer_list& operator=(const answer_list&) = delete;

    // The list, empty when the answer_list was made; valid while it lives.
    xvector<T>& items() { return items_; }

private:
    struct kept_list {
        xvector<T> items;
        bool in_use = false;
    };
    static constexpr bool keeps = !std::is_same_v<T, orin::xstr>;

    static kept_list& kept() {
        thread_local kept_list list;
        return list;
    }
    // Reaches the thread's kept list once (a thread-local address costs a
    // call in a shared library); the destructor uses the pointer it leaves.
    xvector<T>& pick() {
        if constexpr (keeps) {
            kept_list& list = kept();
            if (!list.in_use) {
                list.in_use = true;
                kept_ = &list;
                return list.items;
            }
        }
        return own_;
    }

    kept_list* kept_ = nullptr;  // the thread's kept list when items_ is it
    xvector<T> own_;
    xvector<T>& items_;  // kept_->items or own_
};

}  // namespace orin::db::nosql::nosql_db
