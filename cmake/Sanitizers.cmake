# Checked builds of the whole code base, JUCE included, for tools/sanitize.sh:
#   TAVRIN_SANITIZE=address  AddressSanitizer with leak detection and UndefinedBehaviorSanitizer
#   TAVRIN_SANITIZE=thread   ThreadSanitizer
# Every report halts the program. Meant for a Debug build, where JUCE's own assertions are live;
# in a checked build an assertion halts too, so a test that trips one fails.
# tools/sanitize.sh builds with clang. Whether the code is as clean under GCC and its optimiser
# (not part of the test command, for time) is checked with
#   cmake -S . -B build/sanitize-gcc -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_SANITIZE=address
#   cmake --build build/sanitize-gcc --parallel 4
#   cd build/sanitize-gcc && ASAN_OPTIONS=detect_leaks=1 \
#       xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure --parallel 4
# TAVRIN_BUILD_FUZZERS (clang only) adds the coverage that libFuzzer steers by.

set(TAVRIN_SANITIZE "" CACHE STRING "Checked build: empty, address or thread")
option(TAVRIN_BUILD_FUZZERS "Build the fuzz targets as libFuzzer programs (clang)" OFF)

if(TAVRIN_SANITIZE STREQUAL "address")
    set(tavrin_sanitizers address,undefined)
elseif(TAVRIN_SANITIZE STREQUAL "thread")
    set(tavrin_sanitizers thread)
elseif(NOT TAVRIN_SANITIZE STREQUAL "")
    message(FATAL_ERROR "TAVRIN_SANITIZE must be empty, address or thread, not '${TAVRIN_SANITIZE}'")
endif()

if(TAVRIN_SANITIZE)
    add_compile_options(-fsanitize=${tavrin_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${tavrin_sanitizers})
    # JUCE only logs a failed assertion and goes on; here it halts the program (CheckedAssertions.h).
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/CheckedAssertions.h>")
endif()

if(TAVRIN_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TAVRIN_BUILD_FUZZERS needs clang: libFuzzer comes with it")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
