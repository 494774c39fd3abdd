# Read by cpack before it packs: the one date every file of the package
# carries. SOURCE_DATE_EPOCH when the builder sets it; else the last commit's
# date; else, in a tree without its history, the date of the changelog's
# latest entry, which a release updates.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    return()
endif()
set(tavrolin_date "")
find_program(tavrolin_git git)
if(tavrolin_git)
    # Someone else's checkout, as root, is still ours to read the date from.
    execute_process(
        COMMAND ${tavrolin_git} -c safe.directory=* -C ${CPACK_TAVROLIN_SOURCE_DIR}
                log -1 --format=%ct
        OUTPUT_VARIABLE tavrolin_date OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET RESULT_VARIABLE tavrolin_git_result)
    if(NOT tavrolin_git_result EQUAL 0)
        set(tavrolin_date "")
    endif()
endif()
if(NOT tavrolin_date MATCHES "^[0-9]+$")
    file(STRINGS ${CPACK_TAVROLIN_CHANGELOG} tavrolin_trailer REGEX "^ -- .*  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*  " "" tavrolin_trailer "${tavrolin_trailer}")
    execute_process(COMMAND env LC_ALL=C TZ=UTC date -d "${tavrolin_trailer}" +%s
        OUTPUT_VARIABLE tavrolin_date OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE tavrolin_date_result)
    if(NOT tavrolin_date_result EQUAL 0 OR NOT tavrolin_date MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No date for the package: no SOURCE_DATE_EPOCH, no git history, "
            "and no date in the last line of ${CPACK_TAVROLIN_CHANGELOG}")
    endif()
endif()
set(ENV{SOURCE_DATE_EPOCH} ${tavrolin_date})
