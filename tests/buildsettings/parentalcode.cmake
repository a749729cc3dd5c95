# Run with cmake -P: the satellite-radio parental code is four decimal
# digits, and configuring the project with any other code fails.
#
#   -DSOURCE_DIR=<project>  -DWORK_DIR=<scratch directory>
#   -DGENERATOR=<generator> -DCXX=<compiler> [-DTOOLCHAIN_FILE=<file>]

cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/buildsettings.cmake)

foreach(code 0000 6294 9999)
    dedederud_parental_code_error(error "${code}")
    if(error)
        message(FATAL_ERROR "'${code}' was rejected: ${error}")
    endif()
endforeach()

# Too short, too long, not digits, blanks and line ends around it, other
# digits than the decimal ones (full-width), signs and prefixes.
set(rejected "" "629" "62945" "62a4" " 6294" "6294 " "6294\n" "\n6294" "６２９４" "-629" "+629" "0x12")
foreach(code IN LISTS rejected)
    dedederud_parental_code_error(error "${code}")
    if(NOT error MATCHES "four decimal digits")
        message(FATAL_ERROR "'${code}' was accepted")
    endif()
endforeach()

# The configure step itself refuses such a code.
set(toolchain)
if(TOOLCHAIN_FILE)
    set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} ${toolchain}
            -DDEDEDERUD_SIRIUSXM_PARENTAL_PASSWORD=62a4
            -DDEDEDERUD_BUILD_TESTS=OFF -DDEDEDERUD_BUILD_EXAMPLES=OFF
            -DDEDEDERUD_BUILD_TOOLS=OFF -DDEDEDERUD_BUILD_BENCHMARKS=OFF
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK_DIR})
if(status EQUAL 0)
    message(FATAL_ERROR "configuring with the parental code 62a4 succeeded")
endif()
# CMake wraps the lines of the message.
string(REGEX REPLACE "[ \n]+" " " reason "${err}")
if(NOT reason MATCHES "DEDEDERUD_SIRIUSXM_PARENTAL_PASSWORD: the satellite-radio parental code must be four decimal digits, not '62a4'")
    message(FATAL_ERROR "configuring failed for another reason:\n${out}\n${err}")
endif()
