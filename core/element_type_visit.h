// The one visitor over the element types: turns a run-time element_type
// into the C++ type it names, as a template argument of a generic callable.
// Type dispatch, the container factories and the del executor all go
// through it. Stateless; safe from any thread.
#pragma once

#include <cassert>
#include <cstddef>

#include "core/type_desc.h"

namespace orin {

// Carries a C++ type to a generic lambda: f(type_tag<T>{}) is called with
// `using T = typename decltype(tag)::type;` inside.
template <typename T>
struct type_tag {
    using type = T;
};

namespace element_visit_detail {

template <std::size_t I, typename F>
decltype(auto) visit_from(element_type type, F& f) {
    constexpr auto here = static_cast<element_type>(I);
    if constexpr (I + 1 < static_cast<std::size_t>(element_type_count)) {
        if (type != here) return visit_from<I + 1>(type, f);
    }
    return f(type_tag<element_cpp_t<here>>{});
}

}  // namespace element_visit_detail

// Answers f(type_tag<T>{}) for the C++ type T of `type`. f must answer the
// same type for every T.
// requires: type is one of the enumerators.
template <typename F>
decltype(auto) with_element_type(element_type type, F&& f) {
    assert(element_type_table::valid(type));
    return element_visit_detail::visit_from<0>(type, f);
}

}  // namespace orin
