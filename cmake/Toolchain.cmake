# Compiler settings shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# The limiter engine must reproduce its reference bit for bit, so the compiler
# may not fuse multiply-adds, reassociate or assume finite maths anywhere in
# the code base (GCC contracts by default outside strict ISO mode).
add_compile_options(-ffp-contract=off -fno-fast-math)
