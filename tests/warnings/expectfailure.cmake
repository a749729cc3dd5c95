# Builds TARGET in BUILD_DIR and succeeds only when the compiler refused it
# for its warning (-Werror's message names the unused parameter): a build
# that fails for another reason, or passes, is a failure.
#
#   cmake -DBUILD_DIR=<build> -DTARGET=<target> -DWARNINGS_AS_ERRORS=ON|OFF -P expectfailure.cmake

if(NOT WARNINGS_AS_ERRORS)
    message("warnings_fail_build skipped: the build is configured without DEDEDERUD_WARNINGS_AS_ERRORS, "
        "so a warning does not fail it")
    return()
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
    message(FATAL_ERROR "${TARGET} holds a warning, yet it was built: warnings do not fail the build\n${output}")
endif()
# GCC: [-Werror=unused-parameter]; Clang: [-Werror,-Wunused-parameter].
if(NOT output MATCHES "-Werror(=|,-W)unused-parameter")
    message(FATAL_ERROR "building ${TARGET} failed, but not on its warning:\n${output}")
endif()
message("the build refused ${TARGET} for its warning, as it must")
