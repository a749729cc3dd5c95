# The store under faults: failing system calls (libfiu), real file systems
# made in a private mount namespace, power cuts replayed from a recording,
# and the edge cases of links, locks, resets and missing flock. These tests
# are labelled "heavy": they run natively only (scripts/test.sh); the
# emulated, sanitized and valgrind runs leave them out (ctest -LE heavy).

# libfiu's control library and its POSIX preload (libfiu-dev, libfiu0).
# A cross build never takes the build machine's.
set(DEDEDERUD_FIU_FOUND OFF)
if(NOT CMAKE_CROSSCOMPILING)
    find_path(FIU_INCLUDE_DIR fiu-control.h)
    find_library(FIU_LIBRARY fiu)
    find_file(FIU_POSIX_PRELOAD fiu_posix_preload.so
        PATHS /usr/lib/fiu /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/fiu /usr/local/lib/fiu NO_DEFAULT_PATH)
    if(FIU_INCLUDE_DIR AND FIU_LIBRARY AND FIU_POSIX_PRELOAD)
        set(DEDEDERUD_FIU_FOUND ON)
    else()
        message(STATUS "libfiu not found (libfiu-dev): the fault-injection test will skip")
    endif()
endif()

function(dedederud_use_fiu target)
    if(DEDEDERUD_FIU_FOUND)
        target_include_directories(${target} PRIVATE ${FIU_INCLUDE_DIR})
        target_link_libraries(${target} PRIVATE ${FIU_LIBRARY})
        target_compile_definitions(${target} PRIVATE DEDEDERUD_HAVE_FIU=1 FIU_ENABLE=1)
    else()
        target_compile_definitions(${target} PRIVATE DEDEDERUD_HAVE_FIU=0)
    endif()
endfunction()

# The script-driven child process of all four tests.
add_executable(tst_storeworker storeworker.cpp domainops.h)
target_link_libraries(tst_storeworker PRIVATE dedederud::testing ${CMAKE_DL_LIBS})
dedederud_use_fiu(tst_storeworker)

# Preloaded into children: failure points libfiu lacks, a refused flock and
# a clock that runs ahead.
add_library(tst_sysshim MODULE sysshim.cpp)
target_link_libraries(tst_sysshim PRIVATE ${CMAKE_DL_LIBS})
dedederud_use_fiu(tst_sysshim)

# Preloaded into the power-cut test's writer: records what it does to the
# file system.
add_library(tst_fsrecorder MODULE fsrecorder.cpp)
target_link_libraries(tst_fsrecorder PRIVATE ${CMAKE_DL_LIBS})
# Both replace C library functions: their definitions must be visible.
# (the build sets hidden visibility on the library target only)

set(DEDEDERUD_RELIABILITY_TESTS tst_faultinjection tst_filesystems tst_isolation tst_powercut tst_storeedges)
foreach(test ${DEDEDERUD_RELIABILITY_TESTS})
    dedederud_add_test(${test} SOURCES ${test}.cpp workerclient.h domainops.h storecheck.h)
    add_dependencies(${test} tst_storeworker tst_sysshim tst_fsrecorder)
    target_compile_definitions(${test} PRIVATE
        DEDEDERUD_SYSSHIM="$<TARGET_FILE:tst_sysshim>"
        DEDEDERUD_FSRECORDER="$<TARGET_FILE:tst_fsrecorder>")
endforeach()
if(DEDEDERUD_FIU_FOUND)
    target_compile_definitions(tst_faultinjection PRIVATE DEDEDERUD_FIU_PRELOAD="${FIU_POSIX_PRELOAD}")
endif()
set_tests_properties(${DEDEDERUD_RELIABILITY_TESTS} PROPERTIES LABELS heavy TIMEOUT 900)

# Power cuts on a real kernel (powercut-vm.sh): a virtual machine runs the
# probe on a disk of its own and is killed; a second boot reads what the
# disk kept. The script makes its kernel copy, initramfs and images in
# powercut-vm/ of the build tree (UBIFS' flash module too, built against
# the booted kernel's headers), and skips where qemu or the kernel package
# is missing. Its writer may run with tst_noflush preloaded, which turns
# the library's flushes into no-ops (POWERCUT_NOFLUSH=1).
add_executable(tst_powercutprobe powercutprobe.cpp storecheck.h)
target_link_libraries(tst_powercutprobe PRIVATE dedederud::testing)
add_library(tst_noflush MODULE noflush.cpp)
if(NOT CMAKE_CROSSCOMPILING)
    add_test(NAME powercut_vm COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/powercut-vm.sh)
    set_tests_properties(powercut_vm PROPERTIES
        LABELS "powercut-vm;heavy" SKIP_RETURN_CODE 77 TIMEOUT 900
        ENVIRONMENT "POWERCUT_PROBE=$<TARGET_FILE:tst_powercutprobe>;POWERCUT_NOFLUSH_SHIM=$<TARGET_FILE:tst_noflush>;POWERCUT_WORK=${CMAKE_CURRENT_BINARY_DIR}/powercut-vm")
endif()
