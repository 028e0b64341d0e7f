# Test labels:
#   engine      the engine, its libraries, consoles and embedded libraries;
#   server      the wire protocol, vyr_server, vyr_passwd and the client
#               against a real server;
#   concurrent  suites that run threads (or a server with its workers) at
#               once: the ThreadSanitizer stage of CI builds and runs these;
#   soak        the engine's many-thread soak test;
#   install     the installed library (plain builds only).
# CI runs every suite under AddressSanitizer and UndefinedBehaviorSanitizer.

# vyr_add_concurrent(<test> <target>)
# Labels the registered test <test> "concurrent" and puts <target>, the
# program it runs, in the set that the target concurrent_suites builds
# (tests/CMakeLists.txt), so the build and `ctest -L concurrent` name the
# same suites. Call it after any set_tests_properties(... LABELS ...), which
# would replace the label.
function(vyr_add_concurrent test target)
  set_property(TEST ${test} APPEND PROPERTY LABELS concurrent)
  set_property(GLOBAL APPEND PROPERTY VYR_CONCURRENT_TARGETS ${target})
endfunction()

# vyr_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>])
# Builds one GoogleTest program and registers it with ctest as one test;
# with the label "concurrent" it joins the concurrent set as above.
function(vyr_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vyr_test_support GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if("concurrent" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY VYR_CONCURRENT_TARGETS ${name})
  endif()
endfunction()

# vyr_add_bench(<name> SOURCES <files...> [LIBS <targets...>])
function(vyr_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
