# The warnings of every target of the tree. The tree builds without a
# warning; DEDEDERUD_WARNINGS_AS_ERRORS makes any new one fail the build, as
# the CI scripts do. It stays off by default: a newer compiler than the one
# CI uses may warn where this one does not, and must not break a user's
# build. Qt's headers come in as system includes, so their warnings stay out
# of it either way.

option(DEDEDERUD_WARNINGS_AS_ERRORS "Fail the build on any compiler warning in the tree's own code" OFF)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wpedantic)
    if(DEDEDERUD_WARNINGS_AS_ERRORS)
        add_compile_options(-Werror)
    endif()
elseif(DEDEDERUD_WARNINGS_AS_ERRORS)
    message(FATAL_ERROR "DEDEDERUD_WARNINGS_AS_ERRORS knows the flags of GCC and Clang only, not ${CMAKE_CXX_COMPILER_ID}")
endif()
