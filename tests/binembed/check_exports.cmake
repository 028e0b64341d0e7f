# Fails unless the shared library at LIBRARY defines exactly the 28 names of
# the embedded binary engine's C API as dynamic symbols (no as_int8, no
# exec) and binds its own calls inside it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckExports.cmake)
check_exact_exports(${LIBRARY}
    exec_b exec_h exec_p gen gen_and_run
    del_datas rows_of cols_of col_of col_name at val_size val_type val_sign
    as_uint8 as_int16 as_uint16 as_int32 as_uint32 as_int64 as_uint64 as_float as_double
    as_str as_date as_time as_datetime print)

check_bound_symbolically(${LIBRARY})
message(STATUS "exactly the 28 names of the C API, bound symbolically")
