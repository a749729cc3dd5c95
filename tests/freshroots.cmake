# Runs PROGRAM (through EMULATOR, if set) with platform roots of its own:
# ROOT is emptied first and handed to the program's path hook through
# DEDEDERUD_TEST_BASE. For the example hosts, which know nothing of tests.
file(REMOVE_RECURSE "${ROOT}")
file(MAKE_DIRECTORY "${ROOT}")
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DEDEDERUD_TEST_BASE=${ROOT} ${emulator} ${PROGRAM}
    RESULT_VARIABLE result)
file(REMOVE_RECURSE "${ROOT}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
