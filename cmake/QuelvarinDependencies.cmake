# The packages the framework itself links: the platform layer's libraries and nothing else (the
# renderer, the card service, the tests and the benchmarks find their own in the top-level
# CMakeLists.txt). Included by the build and by the installed package's QuelvarinConfig.cmake, so
# that a host finds the same targets the framework was linked with. A package that is missing stops
# the build's configure; in the installed package it makes find_package(Quelvarin) report the
# framework not found and why (find_dependency's rule), so that a QUIET search carries on without it.

# Whether this file is read by find_package(Quelvarin) rather than by the framework's own build.
if(CMAKE_FIND_PACKAGE_NAME STREQUAL "Quelvarin")
    include(CMakeFindDependencyMacro)
endif()

# quelvarin_find(<package> [arguments...]): find_package, or find_dependency in the installed package.
macro(quelvarin_find package)
    if(CMAKE_FIND_PACKAGE_NAME STREQUAL "Quelvarin")
        find_dependency(${package} ${ARGN})
    else()
        find_package(${package} ${ARGN} REQUIRED)
    endif()
endmacro()

# quelvarin_not_found(<what>): what the framework needs was not found. Returns from this file.
macro(quelvarin_not_found what)
    if(CMAKE_FIND_PACKAGE_NAME STREQUAL "Quelvarin")
        set(Quelvarin_NOT_FOUND_MESSAGE "Quelvarin needs ${what}, which was not found")
        set(Quelvarin_FOUND FALSE)
        return()
    endif()
    message(FATAL_ERROR "The framework needs ${what}, which was not found")
endmacro()

quelvarin_find(PkgConfig)
quelvarin_find(Threads)
quelvarin_find(nlohmann_json 3)
quelvarin_find(OpenSSL 3)
quelvarin_find(CURL)
quelvarin_find(ICU COMPONENTS uc i18n)
quelvarin_find(LibXml2)

# pkg_check_modules(<prefix> <module...>) once per directory: a host may have made the target.
macro(quelvarin_pkg_target prefix)
    if(NOT TARGET PkgConfig::${prefix})
        pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${ARGN})
        if(NOT ${prefix}_FOUND)
            quelvarin_not_found("the pkg-config module ${ARGN}")
        endif()
    endif()
endmacro()

# The toolkit's text model: glyph metrics from FreeType, shaping by HarfBuzz.
quelvarin_pkg_target(FREETYPE freetype2)
quelvarin_pkg_target(HARFBUZZ harfbuzz)
# Speech and sound: devices through ALSA, recognition by PocketSphinx; pronunciations of words the
# recogniser's dictionary lacks come from espeak-ng's phonemes.
quelvarin_pkg_target(ALSA alsa)
quelvarin_pkg_target(ESPEAKNG espeak-ng)
# Debian's pocketsphinx.pc names a header folder that does not exist; its headers and sphinxbase's
# (through sphinxbase.pc) are found directly.
quelvarin_pkg_target(SPHINXBASE sphinxbase)
if(NOT TARGET Quelvarin::PocketSphinx)
    find_path(POCKETSPHINX_INCLUDE_DIR pocketsphinx.h PATH_SUFFIXES pocketsphinx)
    find_library(POCKETSPHINX_LIBRARY pocketsphinx)
    if(NOT POCKETSPHINX_INCLUDE_DIR OR NOT POCKETSPHINX_LIBRARY)
        quelvarin_not_found("PocketSphinx (pocketsphinx.h and its library)")
    endif()
    add_library(Quelvarin::PocketSphinx INTERFACE IMPORTED)
    set_target_properties(Quelvarin::PocketSphinx PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${POCKETSPHINX_INCLUDE_DIR}"
        INTERFACE_LINK_LIBRARIES "${POCKETSPHINX_LIBRARY};PkgConfig::SPHINXBASE")
endif()
