# Writes OUTPUT: a C++ table of every exported key constant of the headers
# HEADERS (a ;-list) with its qualified name, so that the tool can show the
# constant beside each key text.
set(_entries "")
set(_includes "")
foreach(_header IN LISTS HEADERS)
    get_filename_component(_name ${_header} NAME)
    file(STRINGS ${_header} _lines)
    set(_namespace "")
    set(_found FALSE)
    foreach(_line IN LISTS _lines)
        if(_line MATCHES "^namespace ([A-Za-z0-9_]+)")
            set(_namespace ${CMAKE_MATCH_1})
        elseif(_line MATCHES "^}")
            set(_namespace "")
        elseif(_namespace AND _line MATCHES "extern const QString ([A-Za-z0-9_]+);")
            string(APPEND _entries "    {\"${_namespace}::${CMAKE_MATCH_1}\", &${_namespace}::${CMAKE_MATCH_1}},\n")
            set(_found TRUE)
        endif()
    endforeach()
    if(_found)
        string(APPEND _includes "#include <${_name}>\n")
    endif()
endforeach()
file(WRITE ${OUTPUT}.new
"// Generated from the exported headers by tools/keytable.cmake; do not edit.
#include \"keytable.h\"

${_includes}
const KeyConstant keyConstants[] = {
${_entries}};
const int keyConstantCount = int(sizeof keyConstants / sizeof keyConstants[0]);
")
configure_file(${OUTPUT}.new ${OUTPUT} COPYONLY)
file(REMOVE ${OUTPUT}.new)
