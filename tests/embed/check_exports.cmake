# Fails unless the shared library at LIBRARY defines exactly the C API of
# the embedded engine as dynamic symbols and binds its own calls inside it.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(found "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* ([^ ]+)$" "\\1" name "${line}")
  list(APPEND found ${name})
endforeach()
list(SORT found)
set(expected exec del_datas rows_of cols_of col_of col_name at val_size val_type val_sign
    as_int8 as_uint8 as_int16 as_uint16 as_int32 as_uint32 as_int64 as_uint64 as_float as_double
    as_str as_date as_time as_datetime print)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exports differ:\n  found:    ${found}\n  expected: ${expected}")
endif()

# Linked with -Bsymbolic: the library's own calls bind inside it even when
# another library loaded earlier exports the same names.
execute_process(COMMAND readelf -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT dynamic MATCHES "\\(SYMBOLIC\\)")
  message(FATAL_ERROR "${LIBRARY} is not linked with -Bsymbolic")
endif()
message(STATUS "exactly the C result API, bound symbolically")
