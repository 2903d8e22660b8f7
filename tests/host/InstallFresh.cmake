# Installs the build at BUILD into a fresh STAGING folder and moves that to PREFIX, so that a file
# the install no longer gives is not found there from an earlier run, and nothing installed may
# depend on where it was installed. Run as `cmake -DBUILD=<folder> -DSTAGING=<folder> -DPREFIX=<folder> -P`.

file(REMOVE_RECURSE "${STAGING}" "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${STAGING}" OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${STAGING}" "${PREFIX}")
