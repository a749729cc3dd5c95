# The build settings on their way into C++. Included by src/CMakeLists.txt
# and by the tests of these functions (tests/buildsettings/).

if(CMAKE_VERSION VERSION_LESS 3.18)
    message(FATAL_ERROR "CMake 3.18 or later is needed to escape the build settings (string(HEX))")
endif()

# dedederud_c_string(<variable> <value>)
# Sets <variable> to a C string literal, double quotes included, that holds
# every byte of <value> as it is: letters, digits and a few harmless marks
# stand for themselves, every other byte is an octal escape. An octal escape
# has exactly three digits, so a digit that follows it is never taken in.
function(dedederud_c_string variable value)
    string(HEX "${value}" hex)
    string(REGEX MATCHALL ".." bytes "${hex}")
    set(literal "\"")
    foreach(byte IN LISTS bytes)
        math(EXPR code "0x${byte}")
        string(ASCII ${code} character)
        if(character MATCHES "^[A-Za-z0-9 ./_:=+,@%-]$")
            string(APPEND literal "${character}")
        else()
            math(EXPR high "${code} / 64")
            math(EXPR middle "(${code} / 8) % 8")
            math(EXPR low "${code} % 8")
            string(APPEND literal "\\${high}${middle}${low}")
        endif()
    endforeach()
    string(APPEND literal "\"")
    set(${variable} "${literal}" PARENT_SCOPE)
endfunction()

# dedederud_parental_code_error(<variable> <value>)
# Sets <variable> to the reason why <value> cannot be the default parental
# code of the satellite radio, or to an empty string when it can: the code
# is exactly four decimal digits.
function(dedederud_parental_code_error variable value)
    if(value MATCHES "^[0-9][0-9][0-9][0-9]$")
        set(${variable} "" PARENT_SCOPE)
    else()
        set(${variable} "the satellite-radio parental code must be four decimal digits, not '${value}'"
            PARENT_SCOPE)
    endif()
endfunction()
