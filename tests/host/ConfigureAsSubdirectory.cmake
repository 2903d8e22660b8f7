# Configures the project PROJECT, which adds the framework at SOURCE with add_subdirectory, in
# BINARY as on a machine without Cairo, Pango, cpp-httplib, Boost, GoogleTest and Google
# Benchmark: pkg-config sees only the system's other .pc files, and find_package is told not to
# find the last three. Run as `cmake -DSOURCE= -DPROJECT= -DBINARY= -DGENERATOR= -P`.

include("${CMAKE_CURRENT_LIST_DIR}/HiddenPkgConfig.cmake")

file(REMOVE_RECURSE "${BINARY}")
hide_pkgconfig_modules("${BINARY}/pkgconfig" "^(cairo|pango|cpp-httplib)" cairo pangocairo cpp-httplib)

execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${BINARY}/build" -G "${GENERATOR}"
            "-DQUELVARIN_SOURCE_DIR=${SOURCE}"
            -DCMAKE_DISABLE_FIND_PACKAGE_Boost=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "a project adding the framework with add_subdirectory did not configure")
endif()
