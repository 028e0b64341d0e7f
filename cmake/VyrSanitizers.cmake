if(VYR_SANITIZE STREQUAL "address-undefined")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # clang links UBSan's C++ part (and the C++ library it needs) only into
  # C++ programs; the C hosts that load our C++ shared libraries need it too.
  if(CMAKE_C_COMPILER_ID MATCHES "Clang")
    add_link_options($<$<LINK_LANGUAGE:C>:-fsanitize-link-c++-runtime>)
    link_libraries($<$<LINK_LANGUAGE:C>:stdc++>)
  endif()
elseif(VYR_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT VYR_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VYR_SANITIZE must be empty, address-undefined or thread")
endif()

# Fuzzing instruments every library for coverage; only the fuzz targets link
# libFuzzer's driver (tests/fuzz/).
if(VYR_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
