// Texts of result cells as the result table printer shows them.
// Pure functions; thread-safe.
#pragma once

#include <string>

#include "core/date_time.h"
#include "core/result_set.h"
#include "core/type_desc.h"

namespace orin::console {

// The date as YYYY-MM-DD: the year zero-padded to at least 4 digits (5 and
// more digits kept), month and day zero-padded to 2 (values above 99 kept).
std::string date_to_text(const orin::date& value);

// The time as HH:MM:SS, each field like a month; a non-zero fraction adds a
// full stop and the nanoseconds zero-padded to 9 digits with the trailing
// zeros removed (a 10-digit fraction keeps all its digits but those zeros).
std::string time_to_text(const orin::time& value);

// The cell's value as text, chosen by the column's descriptor: integers in
// decimal, a float with 9 and a double with 17 decimals ("%.*f"), a string
// as its bytes, a date, a time, or a datetime as date, blank, time. A value
// class outside 0..5 gives the empty text.
std::string value_to_text(orin::type_desc type, const result_cell& cell);

}  // namespace orin::console
