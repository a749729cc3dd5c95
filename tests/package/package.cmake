# The installed package: install the build into a private prefix, then build
# and run a consumer against it through find_package() and pkg-config.

set(_dedederud_installed dedederud dedederud_hostcrc)
if(TARGET dedederudctl)
    list(APPEND _dedederud_installed dedederudctl)
endif()
if(TARGET dedederudctl_docs)
    list(APPEND _dedederud_installed dedederudctl_docs)
endif()

# "cmake --install" needs what it installs to be built.
add_test(NAME package_prerequisites
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${_dedederud_installed})
set_tests_properties(package_prerequisites PROPERTIES FIXTURES_SETUP dedederud_built)

find_program(DEDEDERUD_PKG_CONFIG NAMES pkg-config pkgconf)

add_test(NAME package_consumer
    COMMAND ${CMAKE_COMMAND}
        -DBUILD_DIR=${PROJECT_BINARY_DIR}
        -DNAME=${DEDEDERUD_NAME}
        -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/package
        -DCONSUMER_DIR=${CMAKE_CURRENT_LIST_DIR}/consumer
        -DHEADERS_DIR=${PROJECT_SOURCE_DIR}/include
        -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
        -DBINDIR=${CMAKE_INSTALL_BINDIR}
        -DWITH_TOOL=$<TARGET_EXISTS:dedederudctl>
        -DWITH_TOOL_DOCS=$<TARGET_EXISTS:dedederudctl_docs>
        -DDATADIR=${CMAKE_INSTALL_DATADIR}
        -DMANDIR=${CMAKE_INSTALL_MANDIR}
        -DGENERATOR=${CMAKE_GENERATOR}
        -DCXX=${CMAKE_CXX_COMPILER}
        -DPKG_CONFIG=${DEDEDERUD_PKG_CONFIG}
        -DTOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
        -DLIBRARY_ARCHITECTURE=${CMAKE_LIBRARY_ARCHITECTURE}
        -DCROSSCOMPILING=${CMAKE_CROSSCOMPILING}
        "-DEMULATOR=$<JOIN:${CMAKE_CROSSCOMPILING_EMULATOR},|>"
        -P ${CMAKE_CURRENT_LIST_DIR}/consume.cmake)
set_tests_properties(package_consumer PROPERTIES FIXTURES_REQUIRED dedederud_built)
