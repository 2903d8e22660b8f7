# `cmake --install` gives a host the framework without this build: the archives, the headers, the
# two resource bundles (quelvarin_resources_folder), a CMake package (find_package(Quelvarin),
# target Quelvarin::quelvarin) and a pkg-config file (quelvarin.pc) naming the same archives in
# link order. Hosts link the plain archives: the framework registers its nibs and scenes itself.

include(CMakePackageConfigHelpers)

list(TRANSFORM QUELVARIN_PLATFORM_FAMILIES PREPEND platform_ OUTPUT_VARIABLE quelvarin_families)
set(quelvarin_archives quelvarin ostrevalkine ${quelvarin_families})
install(TARGETS ${quelvarin_archives} platform EXPORT QuelvarinTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# Headers keep their paths: "Quelvarin/entry/NuvCD.h" below include/quelvarin, "foundation/Json.h"
# below include/quelvarin/platform.
install(DIRECTORY Quelvarin Ostrevalkine DESTINATION ${QUELVARIN_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.h" PATTERN "resources" EXCLUDE)
foreach(family ${QUELVARIN_PLATFORM_FAMILIES})
    install(DIRECTORY platform/${family} DESTINATION ${QUELVARIN_INSTALL_INCLUDEDIR}/platform
        FILES_MATCHING PATTERN "*.h")
endforeach()

set(quelvarin_cmake_dir "${CMAKE_INSTALL_LIBDIR}/cmake/Quelvarin")
install(EXPORT QuelvarinTargets NAMESPACE Quelvarin:: DESTINATION ${quelvarin_cmake_dir})
configure_package_config_file(cmake/QuelvarinConfig.cmake.in
    "${PROJECT_BINARY_DIR}/QuelvarinConfig.cmake"
    INSTALL_DESTINATION ${quelvarin_cmake_dir}
    PATH_VARS QUELVARIN_INSTALL_BUNDLEDIR)
write_basic_package_version_file("${PROJECT_BINARY_DIR}/QuelvarinConfigVersion.cmake"
    COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/QuelvarinConfig.cmake" "${PROJECT_BINARY_DIR}/QuelvarinConfigVersion.cmake"
    cmake/QuelvarinDependencies.cmake DESTINATION ${quelvarin_cmake_dir})

# quelvarin.pc: the archives users first, then the packages they use, through their own .pc files
# (PocketSphinx's is unusable, so its library and headers are named directly).
list(TRANSFORM quelvarin_archives PREPEND -l OUTPUT_VARIABLE quelvarin_pc_archives)
list(JOIN quelvarin_pc_archives " " QUELVARIN_PC_ARCHIVES)
get_filename_component(QUELVARIN_PC_POCKETSPHINX_LIBDIR "${POCKETSPHINX_LIBRARY}" DIRECTORY)
set(QUELVARIN_PC_POCKETSPHINX_INCLUDEDIR "${POCKETSPHINX_INCLUDE_DIR}")
# The prefix relative to the file itself, so that the installed tree can move (without the
# trailing slash RELATIVE_PATH leaves, which would double the one of each path below it).
file(RELATIVE_PATH QUELVARIN_PC_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" /prefix)
string(REGEX REPLACE "/$" "" QUELVARIN_PC_PREFIX "${QUELVARIN_PC_PREFIX}")
# The host's compile gets the bundles' folder in two parts, the file's folder as pkg-config spells it
# and the way from there (foundation/InstalledPackage.h joins them): `${pcfiledir}/..` would give
# `//` when the folder is spelled with a trailing slash, a comment in an unquoted definition.
set(QUELVARIN_PC_BUNDLES "${QUELVARIN_PC_PREFIX}/${QUELVARIN_INSTALL_BUNDLEDIR}")
configure_file(cmake/quelvarin.pc.in "${PROJECT_BINARY_DIR}/quelvarin.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/quelvarin.pc" DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
