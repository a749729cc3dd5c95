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

include(${CMAKE_CURRENT_LIST_DIR}/package/package.cmake)
