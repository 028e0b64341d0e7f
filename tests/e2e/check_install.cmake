# Installs the build tree to a scratch prefix and checks that the programs,
# libraries and headers are there. Then builds the embedding example of the
# README (docs/embed_example.c) the two ways the README shows: against the
# installed copy through pkg-config, and against the build tree. Both
# programs, and the installed vyr_local, must run.
#   cmake -DBUILD_DIR= -DSOURCE_DIR= -DEMBED_DIR= -DLIBDIR= -DC_COMPILER= -DWORK_DIR=
#         -P check_install.cmake

# Runs a command in WORK_DIR; fails the script unless it exits with 0.
# Leaves its standard output in `output`.
function(run_checked)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} INPUT_FILE ${WORK_DIR}/input
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# The example's own line and the table that print() draws of its answer.
function(check_example_output what)
  string(FIND "${output}" "value \"seven euro\"\n\n|------------| \n| seven euro |\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${what}: unexpected output:\n${output}")
  endif()
endfunction()

# The README shows the example as it is in docs/.
file(READ ${SOURCE_DIR}/docs/embed_example.c example)
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "${example}" shown)
if(shown EQUAL -1)
  message(FATAL_ERROR "README.md does not show docs/embed_example.c as it stands")
endif()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/input "kvs\nexit\n")

run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file bin/vyr_local bin/vyr_server bin/vyr_passwd bin/vyr_client bin/vyr_bin_local bin/vyr_svcsetup
        ${LIBDIR}/libvyr_embed.so ${LIBDIR}/liblogkit.so ${LIBDIR}/libvyr_client_lib.so ${LIBDIR}/libvyr_bin_embed.so
        ${LIBDIR}/pkgconfig/vyr_embed.pc include/vyr/embed/vyr_embed.h include/vyr/embed/vyr_result_api.h
        include/vyr/logkit/logkit.h include/vyr/client/vyr_client.h include/vyr/binembed/vyr_bin_embed.h)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
run_checked(${prefix}/bin/vyr_local)
if(NOT output MATCHES "^vyr_nosql_local_mem version: .*exit!\n$")
  message(FATAL_ERROR "installed vyr_local: unexpected output:\n${output}")
endif()

find_program(pkg_config pkg-config)
if(NOT pkg_config)
  message(FATAL_ERROR "pkg-config not found (Debian: apt-get install pkg-config)")
endif()
run_checked(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig
            ${pkg_config} --cflags --libs vyr_embed)
string(STRIP "${output}" flags)
if(NOT flags STREQUAL "-I${prefix}/include/vyr -L${prefix}/${LIBDIR} -lvyr_embed")
  message(FATAL_ERROR "pkg-config flags do not point into the prefix: ${flags}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
# The example must build cleanly: a C compiler only warns about a call of
# an undeclared function, which would then crash at run time.
set(warnings -Wall -Wextra -Werror)
run_checked(${C_COMPILER} ${warnings} ${SOURCE_DIR}/docs/embed_example.c ${flags} -o installed_example)
run_checked(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/${LIBDIR} ${WORK_DIR}/installed_example)
check_example_output("installed")

run_checked(${C_COMPILER} ${warnings} -I${SOURCE_DIR} ${SOURCE_DIR}/docs/embed_example.c
            -L${EMBED_DIR} -lvyr_embed -Wl,-rpath,${EMBED_DIR} -o build_tree_example)
run_checked(${WORK_DIR}/build_tree_example)
check_example_output("build tree")
