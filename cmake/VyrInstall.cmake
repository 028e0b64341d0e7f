# What `cmake --install` puts under the prefix: programs in bin, shared
# libraries in lib, public C headers under include/vyr at their place in
# the tree (embed/vyr_result_api.h becomes include/vyr/embed/vyr_result_api.h,
# so a host includes them the same way against the installed copy, with
# -I<prefix>/include/vyr, and against the source tree), pkg-config files in
# lib/pkgconfig. Installed programs find the installed libraries through
# their run path, wherever the prefix is.
include(GNUInstallDirs)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
set(VYR_INSTALL_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/vyr)

# vyr_install(TARGETS <programs and shared libraries...> [HEADERS <files...>]
#             [PKGCONFIG <name> [LIBRARY <library target>] DESCRIPTION <text>])
# Installs the targets and headers given (headers relative to the current
# folder or absolute); PKGCONFIG adds <name>.pc, which puts include/vyr on
# the include path and links the library target (by default the target
# called <name>).
function(vyr_install)
  cmake_parse_arguments(ARG "" "PKGCONFIG;LIBRARY;DESCRIPTION" "TARGETS;HEADERS" ${ARGN})
  install(TARGETS ${ARG_TARGETS}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  foreach(header IN LISTS ARG_HEADERS)
    cmake_path(ABSOLUTE_PATH header)
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE in_tree)
    cmake_path(GET in_tree PARENT_PATH folder)
    install(FILES ${header} DESTINATION ${VYR_INSTALL_HEADER_DIR}/${folder})
  endforeach()
  if(ARG_PKGCONFIG)
    if(NOT ARG_LIBRARY)
      set(ARG_LIBRARY ${ARG_PKGCONFIG})
    endif()
    # Written at install time, so that the paths in it follow the prefix
    # that `cmake --install --prefix` gives, not the configured one. A space
    # in them is escaped with a backslash, pkg-config's rule: it then prints
    # the flag as one shell word (-I/my\ projects/...), not two.
    set(pc_file ${CMAKE_CURRENT_BINARY_DIR}/${ARG_PKGCONFIG}.pc)
    install(CODE "
      set(VYR_PC_NAME \"${ARG_PKGCONFIG}\")
      set(VYR_PC_LIBRARY \"$<TARGET_FILE_BASE_NAME:${ARG_LIBRARY}>\")
      set(VYR_PC_DESCRIPTION \"${ARG_DESCRIPTION}\")
      set(VYR_PC_VERSION \"${PROJECT_VERSION}\")
      set(VYR_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
      cmake_path(APPEND CMAKE_INSTALL_PREFIX \"${CMAKE_INSTALL_LIBDIR}\" OUTPUT_VARIABLE VYR_PC_LIBDIR)
      cmake_path(APPEND CMAKE_INSTALL_PREFIX \"${VYR_INSTALL_HEADER_DIR}\" OUTPUT_VARIABLE VYR_PC_INCLUDEDIR)
      foreach(path VYR_PC_PREFIX VYR_PC_LIBDIR VYR_PC_INCLUDEDIR)
        string(REPLACE \" \" \"\\\\ \" \${path} \"\${\${path}}\")
      endforeach()
      configure_file(\"${PROJECT_SOURCE_DIR}/cmake/vyr_library.pc.in\" \"${pc_file}\" @ONLY)")
    install(FILES ${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endif()
endfunction()
