# A build with DEDEDERUD_WARNINGS_AS_ERRORS fails on a new warning: the test
# builds a target that holds one, under the flags of every other target, and
# passes only when that build fails on the warning. It skips, saying so, in
# a build without the option.

add_library(warning_probe OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/warningprobe.cpp)

add_test(NAME warnings_fail_build
    COMMAND ${CMAKE_COMMAND}
        -DBUILD_DIR=${PROJECT_BINARY_DIR}
        -DTARGET=warning_probe
        -DWARNINGS_AS_ERRORS=${DEDEDERUD_WARNINGS_AS_ERRORS}
        -P ${CMAKE_CURRENT_LIST_DIR}/expectfailure.cmake)
# It runs the build tool in the build tree, as package_prerequisites does:
# never both at once.
set_tests_properties(warnings_fail_build PROPERTIES LABELS script
    SKIP_REGULAR_EXPRESSION "warnings_fail_build skipped:"
    RESOURCE_LOCK dedederud_build_tree)
if(TEST package_prerequisites)
    set_tests_properties(package_prerequisites PROPERTIES RESOURCE_LOCK dedederud_build_tree)
endif()
