# Included by src/CMakeLists.txt. Compiles the Linguist sources to .qm files and the .qm files into the
# resource collection "tamber" (entries :/lang/lang_<code>.qm).
find_package(${DEDEDERUD_QT} REQUIRED COMPONENTS LinguistTools)
set(DEDEDERUD_LANG_BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/lang)
file(MAKE_DIRECTORY ${DEDEDERUD_LANG_BINARY_DIR})

file(GLOB DEDEDERUD_TS_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/lang_*.ts)
set_source_files_properties(${DEDEDERUD_TS_FILES} PROPERTIES OUTPUT_LOCATION ${DEDEDERUD_LANG_BINARY_DIR})
# -silent: lrelease's counts would fill the build's output, and the empty
# Arabic catalogue's "Ignored 24 untranslated source text(s)" is as meant.
qt_add_translation(DEDEDERUD_QM_FILES ${DEDEDERUD_TS_FILES} OPTIONS -silent)

# The English and the Arabic catalogue carry the plural rules of their
# language but not its name, so that QTranslator::language() answers nothing
# for them. lrelease writes the name into every catalogue; it is taken out
# again.
foreach(code en ar)
    set(qm ${DEDEDERUD_LANG_BINARY_DIR}/lang_${code}.qm)
    add_custom_command(OUTPUT ${qm} APPEND
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/strip-language.sh ${qm}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/strip-language.sh)
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/tamber.qrc ${DEDEDERUD_LANG_BINARY_DIR}/tamber.qrc COPYONLY)
set(qrc_cpp ${DEDEDERUD_LANG_BINARY_DIR}/qrc_tamber.cpp)
add_custom_command(OUTPUT ${qrc_cpp}
    COMMAND ${DEDEDERUD_QT}::rcc --name tamber --format-version 1 --compress-algo zlib
            --output ${qrc_cpp} ${DEDEDERUD_LANG_BINARY_DIR}/tamber.qrc
    DEPENDS ${DEDEDERUD_QM_FILES} ${CMAKE_CURRENT_LIST_DIR}/tamber.qrc
    COMMENT "Compiling the translation catalogues into the resource collection tamber"
    VERBATIM)
# The two registration functions of the collection are part of the library's
# interface, so this one source is compiled with default visibility.
set_source_files_properties(${qrc_cpp} PROPERTIES
    GENERATED TRUE
    SKIP_AUTOMOC ON
    COMPILE_OPTIONS "-fvisibility=default")
set(DEDEDERUD_RESOURCE_SOURCES ${qrc_cpp})
