# Installs BUILD_DIR into a fresh prefix under WORK_DIR, builds the consumer
# in CONSUMER_DIR against it with find_package() and with pkg-config, and
# runs both. Run with cmake -P; see package.cmake for the variables.

cmake_minimum_required(VERSION 3.16)

function(run_checked what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
    endif()
    set(LAST_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

# Runs a program of the target, through the emulator of a cross build.
function(run_program what expected)
    string(REPLACE "|" ";" emulator "${EMULATOR}")
    run_checked("${what}" ${emulator} ${ARGN})
    if(NOT LAST_OUTPUT STREQUAL expected)
        message(FATAL_ERROR "${what} printed\n'${LAST_OUTPUT}'\ninstead of\n'${expected}'")
    endif()
endfunction()

function(require_file path)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endfunction()

string(RANDOM LENGTH 10 run)
set(work ${WORK_DIR}/${run})
set(prefix ${work}/prefix)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(expected "system.language CP273\nSettingsWatcher::settingChanged(QString,QVariant,QString) DashCamOptions\n")

# Install
run_checked("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file ${LIBDIR}/${NAME}.so.1 ${LIBDIR}/${NAME}.so ${LIBDIR}/libdedederud_hostcrc.a
        include/${NAME}/dedederud_export.h
        ${LIBDIR}/cmake/${NAME}/${NAME}Config.cmake ${LIBDIR}/pkgconfig/${NAME}.pc
        ${LIBDIR}/pkgconfig/${NAME}-hostcrc.pc)
    require_file(${prefix}/${file})
endforeach()
# Every exported header of the source tree is installed, and the consumer
# includes each one.
file(GLOB headers RELATIVE ${HEADERS_DIR} ${HEADERS_DIR}/*.h)
file(READ ${CONSUMER_DIR}/main.cpp consumer_source)
foreach(header ${headers})
    require_file(${prefix}/include/${NAME}/${header})
    string(FIND "${consumer_source}" "#include <${header}>" included)
    if(included EQUAL -1)
        message(FATAL_ERROR "the consumer does not include ${header}")
    endif()
endforeach()
if(NOT IS_SYMLINK ${prefix}/${LIBDIR}/${NAME}.so)
    message(FATAL_ERROR "${LIBDIR}/${NAME}.so is not a link to the versioned library")
endif()

# The installed tool finds the installed library (install RPATH). Only its
# version is asked: the tool of a shipped build works on the device's paths.
if(WITH_TOOL)
    run_program("installed dedederudctl" "dedederudctl 1.0.0\n" ${prefix}/${BINDIR}/dedederudctl --version)
endif()
# Its bash completion and man page, generated at build time.
if(WITH_TOOL_DOCS)
    require_file(${prefix}/${DATADIR}/bash-completion/completions/dedederudctl)
    require_file(${prefix}/${MANDIR}/man1/dedederudctl.1)
endif()

# find_package()
set(toolchain)
if(TOOLCHAIN_FILE)
    set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
run_checked("configuring the CMake consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${work}/cmake-consumer
    -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} -DDEDEDERUD_PACKAGE=${NAME} ${toolchain})
file(STRINGS ${work}/cmake-consumer/CMakeCache.txt found REGEX "^${NAME}_DIR:")
if(NOT found MATCHES "=${prefix}/")
    message(FATAL_ERROR "the consumer found another dedederud package: ${found}")
endif()
run_checked("building the CMake consumer" ${CMAKE_COMMAND} --build ${work}/cmake-consumer)
run_program("the CMake consumer" "${expected}" ${work}/cmake-consumer/consumer)

# pkg-config
if(NOT PKG_CONFIG)
    message(FATAL_ERROR "pkg-config not found")
endif()
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
if(CROSSCOMPILING)
    set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig)
endif()
run_checked("pkg-config" ${PKG_CONFIG} --cflags --libs ${NAME} ${NAME}-hostcrc)
string(STRIP "${LAST_OUTPUT}" flags)
if(flags MATCHES "-ldedederud( |$)")
    message(FATAL_ERROR "pkg-config names a library that the linker cannot find: ${flags}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
run_checked("building the pkg-config consumer" ${CXX} -std=c++17 ${CONSUMER_DIR}/main.cpp
    -o ${work}/pkgconfig-consumer ${flags} -Wl,-rpath,${prefix}/${LIBDIR})
run_program("the pkg-config consumer" "${expected}" ${work}/pkgconfig-consumer)

file(REMOVE_RECURSE ${work})
