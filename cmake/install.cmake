# Installation and the packages that consumers find: a CMake package
# (find_package(dedederud CONFIG)) and pkg-config files.

include(CMakePackageConfigHelpers)

# Named after the build (dedederud, dedederud-qt6), so that the builds for
# both Qt majors install side by side.
set(DEDEDERUD_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/${DEDEDERUD_NAME})
set(DEDEDERUD_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/${DEDEDERUD_NAME})

# Programs find the library next to them (<prefix>/bin -> <prefix>/lib), and
# both keep the paths of non-system dependencies such as a private Qt.
set_target_properties(dedederud PROPERTIES INSTALL_RPATH_USE_LINK_PATH ON)
if(TARGET dedederudctl)
    file(RELATIVE_PATH _dedederud_bin_to_lib /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
    set_target_properties(dedederudctl PROPERTIES
        INSTALL_RPATH "$ORIGIN/${_dedederud_bin_to_lib}"
        INSTALL_RPATH_USE_LINK_PATH ON)
    install(TARGETS dedederudctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Generated from the tool's help and key list (tools/CMakeLists.txt);
    # a cross build without an emulator has none.
    if(DEDEDERUDCTL_DOCS_GENERATED)
        install(FILES ${DEDEDERUDCTL_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
            RENAME dedederudctl)
        install(FILES ${DEDEDERUDCTL_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endif()

install(TARGETS dedederud dedederud_hostcrc
    EXPORT dedederudTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The exported headers, by name: a header added to include/ is installed
# only once it is listed here (package_consumer fails for one that is not).
set(DEDEDERUD_PUBLIC_HEADERS
    datadefault.h
    datasavecontrol.h
    dvrstridconst.h
    entranceinfo.h
    firstframemonitor.h
    resumestridconst.h
    savedataconst.h
    settingswatcher.h
    setupstridconst.h
    syslanguage.h)
list(TRANSFORM DEDEDERUD_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/include/)
install(FILES ${DEDEDERUD_PUBLIC_HEADERS} ${PROJECT_BINARY_DIR}/include/dedederud_export.h
    DESTINATION ${DEDEDERUD_INSTALL_INCLUDEDIR})

install(EXPORT dedederudTargets
    NAMESPACE dedederud::
    DESTINATION ${DEDEDERUD_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/dedederudConfig.cmake.in
    ${PROJECT_BINARY_DIR}/${DEDEDERUD_NAME}Config.cmake
    INSTALL_DESTINATION ${DEDEDERUD_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/${DEDEDERUD_NAME}ConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
        ${PROJECT_BINARY_DIR}/${DEDEDERUD_NAME}Config.cmake
        ${PROJECT_BINARY_DIR}/${DEDEDERUD_NAME}ConfigVersion.cmake
    DESTINATION ${DEDEDERUD_INSTALL_CMAKEDIR})

# pkg-config: the prefix is found from the .pc file's own place, so the
# files stay right for "cmake --install --prefix" and a moved tree.
file(RELATIVE_PATH DEDEDERUD_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" DEDEDERUD_PC_TO_PREFIX "${DEDEDERUD_PC_TO_PREFIX}")
# The checksum shim's archive has no Qt in it and is the same in both
# builds; its pkg-config name follows the build, as it requires the library.
foreach(_dedederud_pc dedederud dedederud-hostcrc)
    string(REPLACE dedederud ${DEDEDERUD_NAME} _dedederud_pc_name ${_dedederud_pc})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${_dedederud_pc}.pc.in
        ${PROJECT_BINARY_DIR}/${_dedederud_pc_name}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${_dedederud_pc_name}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
