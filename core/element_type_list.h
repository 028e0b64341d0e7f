// The one list of the 14 element types of keys and values. Everything that
// names them one by one is derived from it: the enum element_type, the C++
// type of each, their names and descriptors (core/type_desc.h), the visitor
// that turns a run-time type into a template argument
// (core/element_type_visit.h), the explicit instantiations, and the build's
// list of per-type translation units (cmake/VyrElementTypes.cmake reads the
// lines below; keep one entry a line in this exact shape).
//
// X(A, id, C++ type, "name", size code, sign class, value class) for each
// type; A is passed through unchanged for the caller. The order is the
// numbering of element_type, which other folders switch on and the binary
// commands carry: append only, never reorder.
// The descriptor fields are stored in the database file (type_desc).
#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/xstring.h"

#define VYR_ELEMENT_TYPES(X, A)                                 \
    X(A, i08, std::int8_t, "i08", 0, 0, 0)                      \
    X(A, i16, std::int16_t, "i16", 1, 0, 0)                     \
    X(A, i32, std::int32_t, "i32", 2, 0, 0)                     \
    X(A, i64, std::int64_t, "i64", 3, 0, 0)                     \
    X(A, u08, std::uint8_t, "u08", 0, 1, 0)                     \
    X(A, u16, std::uint16_t, "u16", 1, 1, 0)                    \
    X(A, u32, std::uint32_t, "u32", 2, 1, 0)                    \
    X(A, u64, std::uint64_t, "u64", 3, 1, 0)                    \
    X(A, float32, float, "float", 2, 2, 1)                      \
    X(A, float64, double, "double", 3, 2, 1)                    \
    X(A, string, orin::xstr, "string", 4, 2, 2)                 \
    X(A, date, orin::date, "date", 5, 2, 3)                     \
    X(A, time, orin::time, "time", 5, 2, 4)                     \
    X(A, datetime, orin::date_time, "datetime", 5, 2, 5)

// F(T) for the C++ type T of each element type, in list order. For lists of
// declarations (explicit instantiations); it expands no control flow.
#define VYR_FOR_EACH_ELEMENT_TYPE(F) VYR_ELEMENT_TYPES(VYR_ELEMENT_TYPE_APPLY, F)
#define VYR_ELEMENT_TYPE_APPLY(F, id, T, name, size_code, sign_class, value_class) F(T)
