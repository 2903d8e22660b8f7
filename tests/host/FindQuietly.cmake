# Configures the project PROJECT (find_package(Quelvarin QUIET)) in BINARY against the installed
# PREFIX with HIDDEN missing: "none", a package find_package looks for, "pkg-config:<module>", or
# "bundles" (an install without its resource bundles' folder: the prefix as seen through a copy that
# lacks it). The framework must be found only with nothing hidden. Run as
# `cmake -DPREFIX= -DHIDDEN= -DPROJECT= -DBINARY= -DGENERATOR= -P`.

include("${CMAKE_CURRENT_LIST_DIR}/HiddenPkgConfig.cmake")

file(REMOVE_RECURSE "${BINARY}")
set(options "-DCMAKE_PREFIX_PATH=${PREFIX}")
if(HIDDEN STREQUAL "none")
    list(APPEND options -DEXPECT_FOUND=ON)
elseif(HIDDEN STREQUAL "bundles")
    # Links to everything of the prefix but the folder that holds the bundles' folder.
    file(MAKE_DIRECTORY "${BINARY}/prefix")
    file(GLOB entries RELATIVE "${PREFIX}" "${PREFIX}/*")
    list(REMOVE_ITEM entries share)
    foreach(entry ${entries})
        file(CREATE_LINK "${PREFIX}/${entry}" "${BINARY}/prefix/${entry}" SYMBOLIC)
    endforeach()
    set(options "-DCMAKE_PREFIX_PATH=${BINARY}/prefix" -DEXPECT_FOUND=OFF)
elseif(HIDDEN MATCHES "^pkg-config:(.*)")
    hide_pkgconfig_modules("${BINARY}/pkgconfig" "^${CMAKE_MATCH_1}\\.pc$" ${CMAKE_MATCH_1})
    list(APPEND options -DEXPECT_FOUND=OFF)
else()
    list(APPEND options -DEXPECT_FOUND=OFF -DCMAKE_DISABLE_FIND_PACKAGE_${HIDDEN}=ON)
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${BINARY}/build" -G "${GENERATOR}" ${options}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "find_package(Quelvarin QUIET) without ${HIDDEN} stopped the configure")
endif()
