# Tests from the integrators' side: the command-line tool run as a child
# process, and the installed package used by a consumer project.

if(TARGET dedederudctl_objects)
    # The tool with the test seam: its platform roots come from
    # DEDEDERUD_TEST_BASE. The shipped dedederudctl never contains the seam.
    dedederudctl_add_tool(dedederudctl_testable LIBS dedederud_testseam dedederud::hostcrc)

    dedederud_add_test(tst_dedederudctl SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dedederudctl.cpp)
    target_compile_definitions(tst_dedederudctl PRIVATE
        DEDEDERUDCTL_TESTABLE="$<TARGET_FILE:dedederudctl_testable>")
    add_dependencies(tst_dedederudctl dedederudctl_testable)

    # The library's log lines in their categories, in process and in the
    # tool's --verbose output under the rules of its environment.
    dedederud_add_test(tst_logcategories SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_logcategories.cpp)
    target_compile_definitions(tst_logcategories PRIVATE
        DEDEDERUDCTL_TESTABLE="$<TARGET_FILE:dedederudctl_testable>")
    add_dependencies(tst_logcategories dedederudctl_testable)

    # Both builds of the tool reach the store only in the library, and the
    # library exports its public interface and the tool's private one alone.
    if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
        set(_dedederud_abi_arch armhf)
    else()
        set(_dedederud_abi_arch ${CMAKE_SYSTEM_PROCESSOR})
    endif()
    # The references are written from GCC's builds.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set(_dedederud_compare_bindings ON)
    else()
        set(_dedederud_compare_bindings OFF)
    endif()
    add_test(NAME tool_links_library
        COMMAND ${CMAKE_COMMAND} "-DTOOLS=$<TARGET_FILE:dedederudctl>;$<TARGET_FILE:dedederudctl_testable>"
                -DLIBRARY=$<TARGET_FILE:dedederud> -DNM=${CMAKE_NM} -DREADELF=${CMAKE_READELF}
                -DREFERENCE=${PROJECT_SOURCE_DIR}/abi/${DEDEDERUD_NAME}-${_dedederud_abi_arch}.abi
                -DCOMPARE_BINDINGS=${_dedederud_compare_bindings}
                -DPRIVATE_VERSION=DEDEDERUD_PRIVATE_1 "-DPRIVATE_NAMESPACES=PlatformPaths;ToolInterface"
                -P ${CMAKE_CURRENT_LIST_DIR}/toollinkage.cmake)
    set_tests_properties(tool_links_library PROPERTIES LABELS script)
endif()

# The soname and Qt of each build (dedederud-qt6.so.1 on Qt 6), which let
# the two live side by side on one unit.
set(_dedederud_tool_option "")
if(TARGET dedederudctl)
    set(_dedederud_tool_option -DTOOL=$<TARGET_FILE:dedederudctl>)
endif()
add_test(NAME library_names
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:dedederud> -DNAME=${DEDEDERUD_NAME}
            -DQT_MAJOR=${DEDEDERUD_QT_MAJOR} -DREADELF=${CMAKE_READELF}
            ${_dedederud_tool_option}
            -P ${CMAKE_CURRENT_LIST_DIR}/librarynames.cmake)
set_tests_properties(library_names PROPERTIES LABELS script)

include(${CMAKE_CURRENT_LIST_DIR}/package/package.cmake)
