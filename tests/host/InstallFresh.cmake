# Installs the build at BUILD into a fresh STAGING folder and moves that to PREFIX, so that a file
# the install no longer gives is not found there from an earlier run, and nothing installed may
# depend on where it was installed. Fails when an installed file names one of the FORBIDDEN texts
# (the source tree's resource folders, which only the build's own programs may read).
# Run as `cmake -DBUILD=<folder> -DSTAGING=<folder> -DPREFIX=<folder> "-DFORBIDDEN=<text;...>" -P`.

file(REMOVE_RECURSE "${STAGING}" "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${STAGING}" OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${STAGING}" "${PREFIX}")

list(TRANSFORM FORBIDDEN PREPEND "-e;")
execute_process(COMMAND grep -rlF ${FORBIDDEN} "${PREFIX}" OUTPUT_VARIABLE naming RESULT_VARIABLE status)
if(status EQUAL 0)
    message(FATAL_ERROR "installed files name the source tree's resources:\n${naming}")
endif()
