# Installs the build at BUILD with `cmake --install --prefix` into a fresh PREFIX, after removing it
# and STALE (where an earlier run moved it), so that a file the install no longer gives is not found
# there from an earlier run. Fails when an installed file names one of the FORBIDDEN texts (the
# source tree's resource folders, which only the build's own programs may read).
# Run as `cmake -DBUILD=<folder> -DPREFIX=<folder> -DSTALE=<folder> "-DFORBIDDEN=<text;...>" -P`.

file(REMOVE_RECURSE "${PREFIX}" "${STALE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)

list(TRANSFORM FORBIDDEN PREPEND "-e;")
execute_process(COMMAND grep -rlF ${FORBIDDEN} "${PREFIX}" OUTPUT_VARIABLE naming RESULT_VARIABLE status)
if(status EQUAL 0)
    message(FATAL_ERROR "installed files name the source tree's resources:\n${naming}")
endif()
