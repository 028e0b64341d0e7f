# Script helper for export tests run with `cmake -P`: check_exact_exports
# fails the script unless the shared library (or program) defines exactly the
# given names as dynamic symbols (order does not matter). Versioned names
# ("stdout@GLIBC_2.2.5") are other libraries' data that a program's link
# copied in, not exports of its own, and are left out.
function(check_exact_exports library)
  execute_process(COMMAND nm -D --defined-only ${library} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm failed on ${library}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.* ([^ ]+)$" "\\1" name "${line}")
    if(NOT name MATCHES "@")
      list(APPEND found ${name})
    endif()
  endforeach()
  list(SORT found)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT found STREQUAL expected)
    message(FATAL_ERROR "exports differ:\n  found:    ${found}\n  expected: ${expected}")
  endif()
endfunction()

# check_bound_symbolically fails the script unless the shared library was
# linked with -Bsymbolic, so that its own calls bind inside it even when a
# library loaded earlier exports the same names.
function(check_bound_symbolically library)
  execute_process(COMMAND readelf -d ${library} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT dynamic MATCHES "\\(SYMBOLIC\\)")
    message(FATAL_ERROR "${library} is not linked with -Bsymbolic")
  endif()
endfunction()
