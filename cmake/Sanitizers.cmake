# Checked builds of the whole code base, JUCE included, for tools/sanitize.sh:
#   TAVRIN_SANITIZE=address  AddressSanitizer with leak detection and UndefinedBehaviorSanitizer
#   TAVRIN_SANITIZE=thread   ThreadSanitizer
# Every report halts the program. Meant for a Debug build, where JUCE's own assertions are live;
# in a checked build an assertion halts too, so a test that trips one fails.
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
    add_compile_definitions("JUCE_LOG_CURRENT_ASSERTION=tavrinCheckedAssertion(__FILE__,__LINE__)")
endif()

if(TAVRIN_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TAVRIN_BUILD_FUZZERS needs clang: libFuzzer comes with it")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
