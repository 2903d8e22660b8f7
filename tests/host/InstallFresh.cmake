# Installs the build at BUILD into a fresh PREFIX, so that a file the install no longer gives is
# not found there from an earlier run. Run as `cmake -DBUILD=<folder> -DPREFIX=<folder> -P`.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
