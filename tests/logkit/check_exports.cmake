# Fails unless the shared library at LIBRARY defines exactly the logging
# library's twenty exports as dynamic symbols.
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
set(expected log_error log_fatal log_info log_it log_note log_warn set_auto_endline set_count set_cpu
    set_enable set_flush set_log2cmd set_log2file set_log2tcp set_log2udp set_max set_mini_level
    set_thread set_time set_with_hex)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exports differ:\n  found:    ${found}\n  expected: ${expected}")
endif()
message(STATUS "exactly the twenty exports")
