# vyr_add_per_type_sources(<target> <template> [INTEGER_ONLY] [STEM <stem>]
#                          [VARIABLES <name> <value> ...])
# Generates one translation unit per element type from <template> (a path
# relative to the calling folder, ending in .cpp.in) and adds the units to
# <target>. The types are read from core/element_type_list.h, the one list
# of them, so adding a type there adds its units everywhere.
# In the template, @VYR_ELEMENT@ stands for the type's enumerator (e.g.
# float32), @VYR_ELEMENT_NAME@ for its name (e.g. float), and each name of
# VARIABLES for the value after it. The unit for type "float" is
# generated/<stem>_float.cpp in the calling folder's build folder; the stem
# is the template's name without .cpp.in unless STEM gives one.
# INTEGER_ONLY: the eight integer types only.
include_guard(GLOBAL)

function(vyr_add_per_type_sources target template)
  cmake_parse_arguments(ARG "INTEGER_ONLY" "STEM" "VARIABLES" ${ARGN})
  set(list_file "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../core/element_type_list.h")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
  # One entry: X(A, id, C++ type, "name", size code, sign class, value class)
  set(entry "X\\(A, ([a-z0-9_]+), [^,]+, \"([a-z0-9_]+)\", [0-9]+, [0-9]+, ([0-9]+)\\)")
  file(READ "${list_file}" text)
  string(REGEX MATCHALL "${entry}" entries "${text}")
  if(NOT entries)
    message(FATAL_ERROR "no element types found in ${list_file}")
  endif()
  get_filename_component(template_name "${template}" NAME)
  string(REGEX REPLACE "\\.cpp\\.in$" "" stem "${template_name}")
  if(ARG_STEM)
    set(stem "${ARG_STEM}")
  endif()
  while(ARG_VARIABLES)
    list(POP_FRONT ARG_VARIABLES name value)
    set(${name} "${value}")
  endwhile()
  foreach(one IN LISTS entries)
    string(REGEX MATCH "${entry}" matched "${one}")
    set(VYR_ELEMENT "${CMAKE_MATCH_1}")
    set(VYR_ELEMENT_NAME "${CMAKE_MATCH_2}")
    set(value_class "${CMAKE_MATCH_3}")
    if(ARG_INTEGER_ONLY AND NOT value_class EQUAL 0)
      continue()
    endif()
    set(unit "${CMAKE_CURRENT_BINARY_DIR}/generated/${stem}_${VYR_ELEMENT_NAME}.cpp")
    configure_file("${template}" "${unit}" @ONLY)
    target_sources(${target} PRIVATE "${unit}")
  endforeach()
endfunction()
