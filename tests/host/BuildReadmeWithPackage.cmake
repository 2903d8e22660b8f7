# README's host as a reader copies it (ReadmeHost.cmake: README's `CMakeLists.txt` and `main.cpp`
# beside README_FILES) in FOLDER, configured as README says with the install PREFIX in
# CMAKE_PREFIX_PATH, by CXX with FLAGS, built, and run with the arguments SESSION: it must end with
# status 0 and "card screen shown".
# Run as `cmake -DREADME= -DREADME_FILES= -DPREFIX= -DGENERATOR= -DCXX= -DFLAGS= -DBUILD_TYPE= -DFOLDER=
# -DSESSION= -P`.

include("${CMAKE_CURRENT_LIST_DIR}/ReadmeHost.cmake")

file(REMOVE_RECURSE "${FOLDER}")
readme_host("${README}" "${FOLDER}" "${README_FILES}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S . -B build -G "${GENERATOR}" "-DCMAKE_PREFIX_PATH=${PREFIX}"
                        "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    WORKING_DIRECTORY "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build build WORKING_DIRECTORY "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${FOLDER}/build/app" ${SESSION} RESULT_VARIABLE status OUTPUT_VARIABLE said)
if(NOT status EQUAL 0 OR NOT said MATCHES "(^|\n)card screen shown\n")
    message(FATAL_ERROR "README's CMake host ended with ${status}, saying:\n${said}")
endif()
message(STATUS "README's host, built from README's CMakeLists.txt, showed the card screen")
