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

# GCC 12 takes JUCE 7.0.5's ListenerList for a dangling pointer (-Wdangling-pointer): each call
# chains a local iterator into the list and unchains it in that iterator's destructor, which the
# warning does not follow, so JUCE's module sources print some two hundred of these per build and
# drown any warning of ours. Only those sources, where the target compiles them, are spared it.
file(GLOB tavrin_juce_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")

function(tavrin_quiet_juce_module_sources target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set_source_files_properties(${tavrin_juce_module_sources} TARGET_DIRECTORY ${target}
            PROPERTIES COMPILE_OPTIONS -Wno-dangling-pointer)
    endif()
endfunction()
