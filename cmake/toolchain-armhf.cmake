# Cross build for the head unit's 32-bit ARM (armhf, hard-float EABI) on a
# Debian 12 build machine:
#
#   cmake -S . -B build-armhf -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake
#
# Needs Debian's cross compiler (g++-arm-linux-gnueabihf), the multiarch
# armhf development packages (qtbase5-dev:armhf, zlib1g-dev:armhf) and the
# build machine's own Qt tools (moc, rcc from qtbase5-dev-tools, lrelease
# from qttools5-dev-tools); scripts/install-arm-deps.sh installs them.
#
# Libraries, headers and CMake package files come from the multiarch
# directories (/usr/lib/arm-linux-gnueabihf, /usr/include/arm-linux-gnueabihf),
# which the cross compiler searches by itself. The armhf Qt package files
# name the code generators under /usr/lib/qt5/bin, the architecture
# independent path where the build machine's moc and rcc live, so code
# generation runs natively. The translation compiler's package file is not
# part of the armhf Qt Core packages; the build machine's own is used, since
# it only names the host program lrelease.
#
# Tests run through qemu-arm (CMAKE_CROSSCOMPILING_EMULATOR, see below). The
# ARM program loader and libraries are the multiarch ones (libc6:armhf,
# pulled in by the armhf Qt packages) at their usual paths, so the emulator
# needs no library prefix.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(DEDEDERUD_ARM_TRIPLET arm-linux-gnueabihf)
set(CMAKE_LIBRARY_ARCHITECTURE ${DEDEDERUD_ARM_TRIPLET})

find_program(DEDEDERUD_ARM_CXX ${DEDEDERUD_ARM_TRIPLET}-g++)
find_program(DEDEDERUD_ARM_CC ${DEDEDERUD_ARM_TRIPLET}-gcc)
if(NOT DEDEDERUD_ARM_CXX OR NOT DEDEDERUD_ARM_CC)
    message(FATAL_ERROR "${DEDEDERUD_ARM_TRIPLET}-g++ not found: install g++-arm-linux-gnueabihf")
endif()
set(CMAKE_C_COMPILER ${DEDEDERUD_ARM_CC})
set(CMAKE_CXX_COMPILER ${DEDEDERUD_ARM_CXX})

# Look for programs on the build machine only; libraries, headers and
# package files in the multiarch directories under /usr (selected by
# CMAKE_LIBRARY_ARCHITECTURE) and in the cross compiler's own tree.
set(CMAKE_FIND_ROOT_PATH /usr/${DEDEDERUD_ARM_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Never link the build machine's own libraries.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
    OUTPUT_VARIABLE DEDEDERUD_BUILD_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
if(NOT DEDEDERUD_BUILD_MULTIARCH)
    set(DEDEDERUD_BUILD_MULTIARCH ${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu)
endif()
list(APPEND CMAKE_IGNORE_PATH /usr/lib/${DEDEDERUD_BUILD_MULTIARCH})

# The armhf Qt.
set(Qt5_DIR /usr/lib/${DEDEDERUD_ARM_TRIPLET}/cmake/Qt5 CACHE PATH "Qt 5 package of the target")
if(NOT EXISTS ${Qt5_DIR}/Qt5Config.cmake)
    message(FATAL_ERROR "${Qt5_DIR}/Qt5Config.cmake not found: install qtbase5-dev:armhf")
endif()

# The translation compiler of the build machine.
set(Qt5LinguistTools_DIR /usr/lib/${DEDEDERUD_BUILD_MULTIARCH}/cmake/Qt5LinguistTools
    CACHE PATH "Qt 5 Linguist tools of the build machine")
if(NOT EXISTS ${Qt5LinguistTools_DIR}/Qt5LinguistToolsConfig.cmake)
    message(FATAL_ERROR "${Qt5LinguistTools_DIR} not found: install qttools5-dev and qttools5-dev-tools")
endif()

# The emulator that runs the ARM executables of the test suite: qemu-arm,
# started through armhf-emulator (cmake/armhf-emulator.c, built here for the
# build machine), which keeps Qt's child-process start working under the
# emulator. Set DEDEDERUD_ARM_EMULATOR to use another emulator command.
get_property(_dedederud_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT DEFINED DEDEDERUD_ARM_EMULATOR AND NOT _dedederud_in_try_compile)
    find_program(DEDEDERUD_QEMU_ARM NAMES qemu-arm qemu-arm-static)
    find_program(DEDEDERUD_BUILD_CC NAMES cc gcc)
    if(NOT DEDEDERUD_QEMU_ARM)
        message(FATAL_ERROR "qemu-arm not found: install qemu-user")
    endif()
    if(NOT DEDEDERUD_BUILD_CC)
        message(FATAL_ERROR "no C compiler for the build machine: install build-essential")
    endif()
    set(_dedederud_emulator_source ${CMAKE_CURRENT_LIST_DIR}/armhf-emulator.c)
    set(_dedederud_emulator ${CMAKE_BINARY_DIR}/armhf-emulator)
    if(NOT EXISTS ${_dedederud_emulator}
       OR ${_dedederud_emulator_source} IS_NEWER_THAN ${_dedederud_emulator}
       OR NOT "${DEDEDERUD_QEMU_ARM}" STREQUAL "${_DEDEDERUD_EMULATOR_QEMU}")
        execute_process(
            COMMAND ${DEDEDERUD_BUILD_CC} -O2 -Wall -Wextra "-DQEMU_ARM=\"${DEDEDERUD_QEMU_ARM}\""
                    -o ${_dedederud_emulator} ${_dedederud_emulator_source}
            RESULT_VARIABLE _dedederud_result)
        if(NOT _dedederud_result EQUAL 0)
            message(FATAL_ERROR "building ${_dedederud_emulator} failed")
        endif()
        set(_DEDEDERUD_EMULATOR_QEMU "${DEDEDERUD_QEMU_ARM}" CACHE INTERNAL "")
    endif()
    set(DEDEDERUD_ARM_EMULATOR ${_dedederud_emulator})
endif()
if(DEDEDERUD_ARM_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${DEDEDERUD_ARM_EMULATOR})
endif()

# GCC notes that it passes some aggregates differently since GCC 7.1; every
# part of the system is built with one compiler, so the note is noise.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
