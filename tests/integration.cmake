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
endif()

include(${CMAKE_CURRENT_LIST_DIR}/package/package.cmake)
