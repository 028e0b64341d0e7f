# Warnings are errors everywhere: the tree stays clean at -Werror.
add_compile_options(-Wall -Wextra -Werror)
