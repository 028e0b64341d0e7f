# Installs the build tree to a scratch prefix and checks that the programs,
# libraries, headers and pkg-config files are there. Then builds the C
# examples of the README (docs/*.c) against the installed copy, each through
# its pkg-config file, and the embedding example also against the build
# tree; every program must run and print what the README says.
#   cmake -DBUILD_DIR= -DSOURCE_DIR= -DEMBED_DIR= -DLIBDIR= -DC_COMPILER= -DWORK_DIR=
#         -P check_install.cmake

# Runs a command in WORK_DIR; fails the script unless it exits with
# `expected_status`. Leaves its standard output in `output`.
function(run_expecting expected_status)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} INPUT_FILE ${WORK_DIR}/input
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "exit status ${status}, not ${expected_status}: ${ARGN}\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# Runs a command in WORK_DIR; fails the script unless it exits with 0.
function(run_checked)
  run_expecting(0 ${ARGN})
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Fails the script unless the last output holds `expected`.
function(check_output what expected)
  string(FIND "${output}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${what}: unexpected output:\n${output}")
  endif()
endfunction()

# The line of the embedding example and the table that print() draws of its answer.
set(embed_example_output "value \"seven euro\"\n\n|------------| \n| seven euro |\n")

# The README shows each example as it is in docs/.
file(READ ${SOURCE_DIR}/README.md readme)
foreach(example embed_example.c bin_embed_example.c client_example.c)
  file(READ ${SOURCE_DIR}/docs/${example} text)
  string(FIND "${readme}" "${text}" shown)
  if(shown EQUAL -1)
    message(FATAL_ERROR "README.md does not show docs/${example} as it stands")
  endif()
endforeach()

# A space in the prefix: the pkg-config files must still give flags that build.
set(prefix "${WORK_DIR}/install prefix")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/input "kvs\nexit\n")

run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file bin/vyr_local bin/vyr_server bin/vyr_passwd bin/vyr_client bin/vyr_bin_local bin/vyr_svcsetup
        ${LIBDIR}/libvyr_embed.so ${LIBDIR}/liblogkit.so ${LIBDIR}/libvyr_client_lib.so ${LIBDIR}/libvyr_bin_embed.so
        ${LIBDIR}/pkgconfig/vyr_embed.pc ${LIBDIR}/pkgconfig/vyr_bin_embed.pc ${LIBDIR}/pkgconfig/vyr_client.pc
        include/vyr/embed/vyr_embed.h include/vyr/embed/vyr_result_api.h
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
# The examples must build cleanly: a C compiler only warns about a call of
# an undeclared function, which would then crash at run time.
set(warnings -Wall -Wextra -Werror)

# Builds docs/<example>.c against the installed copy with the flags that
# pkg-config gives for <package>, which must link <library> from the
# prefix; runs it with the arguments that follow and leaves its standard
# output in `output`; fails the script unless it exits with `status`.
function(build_and_run_installed package library example status)
  run_checked(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig
              ${pkg_config} --cflags --libs ${package})
  string(STRIP "${output}" flags)
  # pkg-config prints a space of the prefix escaped, so that the flag stays one word.
  string(REPLACE " " "\\ " escaped_prefix "${prefix}")
  if(NOT flags STREQUAL "-I${escaped_prefix}/include/vyr -L${escaped_prefix}/${LIBDIR} -l${library}")
    message(FATAL_ERROR "pkg-config flags of ${package} do not point into the prefix: ${flags}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run_checked(${C_COMPILER} ${warnings} ${SOURCE_DIR}/docs/${example}.c ${flags} -o installed_${example})
  run_expecting(${status} ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/${LIBDIR}
                ${WORK_DIR}/installed_${example} ${ARGN})
  set(output "${output}" PARENT_SCOPE)
endfunction()

build_and_run_installed(vyr_embed vyr_embed embed_example 0)
check_output("installed embed_example" "${embed_example_output}")

# The binary engine's banner, the table of the value read back, and the
# line its unloading prints.
build_and_run_installed(vyr_bin_embed vyr_bin_embed bin_embed_example 0)
if(NOT output MATCHES "^vyr_nosql_local_mem version: 0\\.2\\.1-27@.*\n\\|-------\\| \n\\| seven \\|\nexit!\n$")
  message(FATAL_ERROR "installed bin_embed_example: unexpected output:\n${output}")
endif()

# No server needed: nothing can listen on port 0, so the library's connect
# is refused and says so; the example then ends with 1.
build_and_run_installed(vyr_client vyr_client_lib client_example 1 127.0.0.1 0 ann secret)
check_output("installed client_example" "connect error Connection refused!\n")

run_checked(${C_COMPILER} ${warnings} -I${SOURCE_DIR} ${SOURCE_DIR}/docs/embed_example.c
            -L${EMBED_DIR} -lvyr_embed -Wl,-rpath,${EMBED_DIR} -o build_tree_example)
run_checked(${WORK_DIR}/build_tree_example)
check_output("build tree embed_example" "${embed_example_output}")
