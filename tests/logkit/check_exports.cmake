# Fails unless the shared library at LIBRARY defines exactly the logging
# library's twenty exports as dynamic symbols.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckExports.cmake)
check_exact_exports(${LIBRARY}
    log_error log_fatal log_info log_it log_note log_warn set_auto_endline set_count set_cpu
    set_enable set_flush set_log2cmd set_log2file set_log2tcp set_log2udp set_max set_mini_level
    set_thread set_time set_with_hex)
message(STATUS "exactly the twenty exports")
