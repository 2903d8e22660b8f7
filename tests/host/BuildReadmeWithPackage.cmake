# README's host as a reader copies it (ReadmeHost.cmake: README's `CMakeLists.txt` and `main.cpp`
# beside README_FILES) in FOLDER, configured as README says with the install PREFIX in
# CMAKE_PREFIX_PATH, by CXX with FLAGS, built, and run against the local card service by README's
# own commands: the block "host service build" in CLONE, a copy of the source tree SOURCE (links to
# its entries) whose `build` is SERVICE_BUILDS (kept between runs, so that only what changed
# compiles again), with JOBS jobs; then the block "host service run" in FOLDER with QUELVARIN
# naming CLONE. The block's status is the host's: it shows the card of README's parameters, and fails,
# saying why, for a card the service does not know (CardSession.cpp's entity or kit changed, rebuilt)
# and without a card service (QUELVARIN naming a clone that has none).
# Run as `cmake -DREADME= -DREADME_FILES= -DPREFIX= -DGENERATOR= -DCXX= -DFLAGS= -DBUILD_TYPE= -DFOLDER=
# -DSOURCE= -DCLONE= -DSERVICE_BUILDS= -DJOBS= -P`.

include("${CMAKE_CURRENT_LIST_DIR}/ReadmeHost.cmake")

file(REMOVE_RECURSE "${FOLDER}" "${CLONE}")
readme_host("${README}" "${FOLDER}" "${README_FILES}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S . -B build -G "${GENERATOR}" "-DCMAKE_PREFIX_PATH=${PREFIX}"
                        "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    WORKING_DIRECTORY "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build build WORKING_DIRECTORY "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)

# The clone as README's reader has it, but for a build folder of the test's own.
file(MAKE_DIRECTORY "${CLONE}" "${SERVICE_BUILDS}")
file(GLOB entries RELATIVE "${SOURCE}" "${SOURCE}/*")
list(REMOVE_ITEM entries build)
foreach(entry ${entries})
    file(CREATE_LINK "${SOURCE}/${entry}" "${CLONE}/${entry}" SYMBOLIC)
endforeach()
file(CREATE_LINK "${SERVICE_BUILDS}" "${CLONE}/build" SYMBOLIC)

readme_block("${README}" "service build" build_commands)
readme_block("${README}" "service run" run_commands)
file(WRITE "${FOLDER}/service-build.sh" "set -e\n${build_commands}")
file(WRITE "${FOLDER}/service-run.sh" "${run_commands}")
set(ENV{QUELVARIN} "${CLONE}")
set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} ${JOBS})
execute_process(COMMAND sh "${FOLDER}/service-build.sh" WORKING_DIRECTORY "${CLONE}" RESULT_VARIABLE status
    OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "README's commands building the card service ended with ${status}:\n${said}")
endif()
# Runs README's block in FOLDER with QUELVARIN naming `clone`; it must end with the status `expected`,
# saying `line`.
function(run_readme_block clone expected line)
    set(ENV{QUELVARIN} "${clone}")
    execute_process(COMMAND sh "${FOLDER}/service-run.sh" WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status
        OUTPUT_VARIABLE said ERROR_VARIABLE said TIMEOUT 120)
    if(NOT status STREQUAL expected OR NOT said MATCHES "(^|\n)${line}\n")
        message(FATAL_ERROR "README's host against README's card service (${clone}) ended with ${status}, "
                            "not ${expected} with \"${line}\", saying:\n${said}")
    endif()
endfunction()

run_readme_block("${CLONE}" 0 "card shown: ASHA VERMA")
file(MAKE_DIRECTORY "${FOLDER}/without-service")
run_readme_block("${FOLDER}/without-service" 1 "the card service did not start: [^\n]*")
# Another card, named by another entity or by another kit beside the card's own entity.
file(READ "${FOLDER}/CardSession.cpp" session)
foreach(change "ENT-100245>ENT-999999" "KIT-7700123>KIT-0000001")
    string(REPLACE ">" ";" names "${change}")
    list(GET names 0 own)
    list(GET names 1 other)
    string(FIND "${session}" "\"${own}\"" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "README's CardSession.cpp names no \"${own}\"")
    endif()
    string(REPLACE "${own}" "${other}" changed "${session}")
    file(WRITE "${FOLDER}/CardSession.cpp" "${changed}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --build build WORKING_DIRECTORY "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
    run_readme_block("${CLONE}" 1 "alert: The card is not known")
endforeach()
message(STATUS "README's host, built from README's CMakeLists.txt, showed the card from the card service README "
               "starts, and failed with the reason for another entity, another kit and without the service")
