# Fails when the shared library at LIBRARY holds C++ dynamic initialisers.
# The engine starts from the library's own load-time constructor, which the
# loader may run before the initialisers of the objects linked after it; so
# the code linked into the library must not depend on dynamically
# initialised globals (constant data and function-local statics are fine).
# Sanitizer module constructors (a numeric priority in the name) run first
# and do not count.
execute_process(COMMAND nm ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "_GLOBAL__sub_I_[^0-9\n][^\n]*" initialisers "${listing}")
if(initialisers)
  message(FATAL_ERROR "dynamic initialisers in the library: ${initialisers}")
endif()
message(STATUS "no dynamic initialisers besides the engine's start")
