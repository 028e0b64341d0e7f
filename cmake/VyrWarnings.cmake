# Warnings are on in every build. They stop the build only when VYR_WERROR
# is on (every preset and CI turn it on), so a plain build with another
# compiler, which may bring warnings of its own, still builds.
add_compile_options(-Wall -Wextra)
if(VYR_WERROR)
  add_compile_options(-Werror)
endif()
