# How dedederudctl and the library share the store, from the built files:
#  - the tools define nothing of the store, the platform paths or the
#    library's interface for the tool: they reach all of it in the library,
#    whose private symbol version they need;
#  - the library exports the public interface as its reference records it,
#    unversioned (with the same binding), and besides it only the interface
#    for the tool, every symbol of it under the private version (and what
#    a build adds: weak inline code of Qt's headers that it did not inline,
#    the sanitizers' instrumentation).
#
#   cmake -DTOOLS=<executables> -DLIBRARY=<dedederud.so.1> -DNM=<nm>
#         -DREADELF=<readelf> -DREFERENCE=<abi file, may be missing>
#         -DCOMPARE_BINDINGS=<whether the compiler wrote the reference>
#         -DPRIVATE_VERSION=<version> -DPRIVATE_NAMESPACES=<namespaces>
#         -P toollinkage.cmake

cmake_minimum_required(VERSION 3.16)

set(_problems "")
macro(problem text)
    string(APPEND _problems "  ${text}\n")
endmacro()

function(run output)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${_status} ${_err}")
    endif()
    string(REPLACE ";" "\\;" _out "${_out}")
    string(REPLACE "\n" ";" _out "${_out}")
    set(${output} "${_out}" PARENT_SCOPE)
endfunction()

# Whether a demangled name is of one of `namespaces` (a regular expression
# of their names), or of a template over a type of them: the part before
# the parameter list names one.
function(in_namespaces name namespaces result)
    string(REPLACE "(anonymous namespace)" "{anonymous}" _head "${name}")
    string(REGEX REPLACE "\\(.*" "" _head "${_head}")
    if(_head MATCHES "(^|[^A-Za-z0-9_:])(${namespaces})::")
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

string(REPLACE ";" "|" _private_namespaces "${PRIVATE_NAMESPACES}")
# The library's soname: dedederud.so.1, or dedederud-qt6.so.1 of a Qt 6 build.
get_filename_component(_library_name "${LIBRARY}" NAME)
string(REPLACE "." "\\." _library_pattern "${_library_name}")
set(_store_namespaces "Store|${_private_namespaces}")

# The tools.
foreach(_tool ${TOOLS})
    get_filename_component(_name "${_tool}" NAME)
    run(_symbols ${NM} -C --defined-only "${_tool}")
    # Local data ("r", "d") are the constants of the headers that an
    # unoptimised build keeps in each object (-fkeep-static-consts: a
    # timeout, the organisation's name); the store's code and objects come
    # with symbols of the other kinds.
    foreach(_line ${_symbols})
        if(_line MATCHES "^[0-9a-f]+ [A-Zabce-qs-z] (.*)$")
            set(_symbol "${CMAKE_MATCH_1}")
            in_namespaces("${_symbol}" "${_store_namespaces}" _store)
            if(_store)
                problem("${_name} defines ${_symbol}")
            endif()
        endif()
    endforeach()
    run(_versions ${READELF} -V -W "${_tool}")
    string(REGEX MATCH "File: ${_library_pattern}[^;]*(;[^;]*Name: [^;]*)*;[^;]*Name: ${PRIVATE_VERSION} " _needs "${_versions}")
    if(NOT _needs)
        problem("${_name} does not need ${PRIVATE_VERSION} of ${_library_name}")
    endif()
endforeach()

# The library's defined dynamic symbols, mangled and demangled, line by line.
run(_mangled ${READELF} --dyn-syms -W "${LIBRARY}")
run(_demangled ${READELF} --dyn-syms -W -C "${LIBRARY}")
set(_entry "^ *[0-9]+: [0-9a-f]+ +[0-9a-fx]+ ([A-Z_]+) +([A-Z_]+) +[A-Z_]+ +([A-Z0-9]+) (.*)$")
set(_public "")
list(LENGTH _mangled _count)
math(EXPR _last "${_count} - 1")
foreach(_index RANGE ${_last})
    list(GET _mangled ${_index} _line)
    if(NOT _line MATCHES "${_entry}" OR CMAKE_MATCH_3 STREQUAL "UND" OR CMAKE_MATCH_2 STREQUAL "LOCAL")
        continue()
    endif()
    set(_type ${CMAKE_MATCH_1})
    set(_binding ${CMAKE_MATCH_2})
    set(_symbol "${CMAKE_MATCH_4}")
    list(GET _demangled ${_index} _line)
    string(REGEX REPLACE "${_entry}" "\\4" _readable "${_line}")
    string(REGEX REPLACE "@+[^@]*$" "" _readable "${_readable}")
    if(_symbol MATCHES "^(.*[^@])(@@?)(.+)$")
        set(_name "${CMAKE_MATCH_1}")
        set(_version "${CMAKE_MATCH_3}")
    else()
        set(_name "${_symbol}")
        set(_version "")
    endif()
    in_namespaces("${_readable}" "${_private_namespaces}" _private)
    in_namespaces("${_readable}" "${_store_namespaces}" _store)
    if(_type STREQUAL "OBJECT" AND _name STREQUAL PRIVATE_VERSION AND _line MATCHES " ABS ")
        continue() # the version definition itself
    elseif(_version STREQUAL PRIVATE_VERSION)
        if(NOT _private)
            problem("${_readable} has ${PRIVATE_VERSION} but is not of ${PRIVATE_NAMESPACES}")
        endif()
    elseif(NOT _version STREQUAL "")
        problem("${_readable} has the version ${_version}")
    elseif(_store)
        problem("${_readable} is exported without ${PRIVATE_VERSION}")
    else()
        list(APPEND _public "${_name}=${_binding}")
    endif()
endforeach()

if(EXISTS "${REFERENCE}")
    file(STRINGS "${REFERENCE}" _records REGEX "<elf-symbol name=")
    set(_expected "")
    foreach(_record ${_records})
        if(_record MATCHES "name='([^']*)'.* binding='([a-z]+)-binding'")
            string(TOUPPER "${CMAKE_MATCH_2}" _binding)
            list(APPEND _expected "${CMAKE_MATCH_1}=${_binding}")
        endif()
    endforeach()
    # The bindings of vtables and type information are the compiler's: they
    # are compared where it is the one that wrote the references.
    set(_exported ${_public})
    if(NOT COMPARE_BINDINGS)
        list(TRANSFORM _exported REPLACE "=[A-Z]+$" "")
        list(TRANSFORM _expected REPLACE "=[A-Z]+$" "")
    endif()
    set(_extra ${_exported})
    list(REMOVE_ITEM _extra ${_expected})
    set(_missing ${_expected})
    list(REMOVE_ITEM _missing ${_exported})
    # Weak ones outside the reference are inline code of Qt's headers that
    # an unoptimised build did not inline, and those of the sanitizers'
    # instrumentation are no names of the library.
    foreach(_symbol ${_extra})
        if(_symbol MATCHES "=WEAK$" OR "${_symbol}=WEAK" IN_LIST _public
           OR _symbol MATCHES "^__(odr_asan|asan|ubsan|tsan|sancov)")
            message(STATUS "not in the reference, of the build: ${_symbol}")
        else()
            problem("exported, not in the reference: ${_symbol} (an intended addition: scripts/abi-check.sh --update)")
        endif()
    endforeach()
    foreach(_symbol ${_missing})
        problem("in the reference, not exported so: ${_symbol}")
    endforeach()
else()
    message(STATUS "no reference ${REFERENCE}: the public symbols are not compared")
endif()

if(_problems)
    message(FATAL_ERROR "The tool and the library do not share the store as they should:\n${_problems}")
endif()
message(STATUS "the public symbols as in the reference, the private ones under ${PRIVATE_VERSION}; the tools define nothing of the store")
