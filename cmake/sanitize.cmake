# The sanitizers of the whole build, one option for every build that wants
# them (scripts/sanitize.sh, scripts/fuzz.sh): DEDEDERUD_SANITIZE is a
# comma-separated list as -fsanitize= takes it, e.g. "address,undefined" or
# "thread". Every target of the tree is compiled and linked with it, the
# library and the programs that load it alike; Qt stays uninstrumented.
# With the fuzz targets on, every target also gets libFuzzer's coverage
# instrumentation, so that the library's own code guides the fuzzer.
# Nothing of this reaches the installed package.

set(DEDEDERUD_SANITIZE "" CACHE STRING
    "Sanitizers for the whole build (-fsanitize= list, e.g. address,undefined or thread); empty for none")

if(DEDEDERUD_BUILD_FUZZERS AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DEDEDERUD_BUILD_FUZZERS needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(DEDEDERUD_SANITIZE)
    add_compile_options(-fsanitize=${DEDEDERUD_SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${DEDEDERUD_SANITIZE})
    if(DEDEDERUD_SANITIZE MATCHES "(^|,)undefined(,|$)")
        # An undefined behaviour ends the process like any other error.
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
endif()

if(DEDEDERUD_BUILD_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
