# The names by which the loader tells the two builds apart: the library's
# soname is dedederud.so.1 for Qt 5 and dedederud-qt6.so.1 for Qt 6, it
# needs the Qt Core of its own major and no other, and the tool needs the
# library of its own build.
#
#   cmake -DLIBRARY=<library> -DNAME=<dedederud or dedederud-qt6>
#         -DQT_MAJOR=<5 or 6> -DREADELF=<readelf> [-DTOOL=<dedederudctl>]
#         -P librarynames.cmake

cmake_minimum_required(VERSION 3.16)

function(dynamic_entries file kind result)
    execute_process(COMMAND ${READELF} -d -W ${file} OUTPUT_VARIABLE out RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${READELF} -d ${file} failed (${status})")
    endif()
    string(REGEX MATCHALL "\\(${kind}\\)[^\n]*\\[[^]\n]*\\]" lines "${out}")
    set(names "")
    foreach(line ${lines})
        string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" name "${line}")
        list(APPEND names ${name})
    endforeach()
    set(${result} "${names}" PARENT_SCOPE)
endfunction()

set(problems "")
dynamic_entries(${LIBRARY} SONAME soname)
if(NOT soname STREQUAL "${NAME}.so.1")
    string(APPEND problems "  the soname is '${soname}', not ${NAME}.so.1\n")
endif()
dynamic_entries(${LIBRARY} NEEDED needed)
if(NOT "libQt${QT_MAJOR}Core.so.${QT_MAJOR}" IN_LIST needed)
    string(APPEND problems "  the library does not need libQt${QT_MAJOR}Core.so.${QT_MAJOR}: ${needed}\n")
endif()
foreach(entry ${needed})
    if(entry MATCHES "^libQt([0-9]+)" AND NOT CMAKE_MATCH_1 STREQUAL QT_MAJOR)
        string(APPEND problems "  the library needs ${entry} of another Qt\n")
    endif()
endforeach()
if(TOOL)
    dynamic_entries(${TOOL} NEEDED tool_needed)
    if(NOT "${NAME}.so.1" IN_LIST tool_needed)
        string(APPEND problems "  ${TOOL} does not need ${NAME}.so.1: ${tool_needed}\n")
    endif()
    foreach(entry ${tool_needed})
        if(entry MATCHES "^dedederud" AND NOT entry STREQUAL "${NAME}.so.1")
            string(APPEND problems "  ${TOOL} needs ${entry} of the other build\n")
        endif()
    endforeach()
endif()
if(problems)
    message(FATAL_ERROR "${LIBRARY}:\n${problems}")
endif()
