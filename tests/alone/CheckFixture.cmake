# The fixture project FIXTURE, configured in BINARY as a unity build with CXX and built: its batch
# compiles. CheckAlone.cmake, run on that build, must then name exactly the files EXPECT lists.
# Run as `cmake -DFIXTURE= -DBINARY= -DGENERATOR= -DCXX= -DCHECK= -DEXPECT= -P`.

file(REMOVE_RECURSE "${BINARY}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${FIXTURE}" -B "${BINARY}" -G "${GENERATOR}"
                        "-DCMAKE_CXX_COMPILER=${CXX}" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" RESULT_VARIABLE status OUTPUT_VARIABLE said
    ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the fixture's batch did not compile:\n${said}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" "-DBUILD=${BINARY}" -DJOBS=2 "-DEXPECT=${EXPECT}" -P "${CHECK}"
    COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "the batch compiles, and the check names the files that compile only inside it")
