# Configures PROJECT (which adds the framework at SOURCE) in BINARY with the whole program under
# ThreadSanitizer, builds its `app` from HOST_SOURCES and runs it: a race it reports fails the run.
# Without optimisation or debug information, the framework's batches compile fastest. The program
# runs with the address space laid out without randomisation: GCC 12's runtime cannot place its
# shadow memory beside the widely randomised layouts of newer kernels.
# Run as `cmake -DSOURCE= -DPROJECT= -DBINARY= -DGENERATOR= -DCXX= -DHOST_SOURCES= -DHOST_INCLUDES= -DJOBS= -P`.

# A build kept from a run with another compiler starts afresh: CMake does not switch a configured
# build's compiler.
if(EXISTS "${BINARY}/CMakeCache.txt")
    file(STRINGS "${BINARY}/CMakeCache.txt" configured REGEX "^CMAKE_CXX_COMPILER:")
    string(REGEX REPLACE "^[^=]*=" "" configured "${configured}")
    if(NOT configured STREQUAL CXX)
        file(REMOVE_RECURSE "${BINARY}")
    endif()
endif()
execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${BINARY}" -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX}"
            "-DCMAKE_CXX_FLAGS=-fsanitize=thread -O0 -g0" -DCMAKE_BUILD_TYPE= -DQUELVARIN_UNITY=ON -DQUELVARIN_WERROR=ON
            "-DQUELVARIN_SOURCE_DIR=${SOURCE}" "-DHOST_SOURCES=${HOST_SOURCES}" "-DHOST_INCLUDES=${HOST_INCLUDES}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" --target app -j ${JOBS} COMMAND_ERROR_IS_FATAL ANY)

set(ENV{TSAN_OPTIONS} "halt_on_error=1")
execute_process(COMMAND setarch -R "${BINARY}/app" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the host under ThreadSanitizer ended with ${status}")
endif()
