# The packages the framework itself links: the platform layer's libraries and nothing else (the
# renderer, the card service, the tests and the benchmarks find their own in the top-level
# CMakeLists.txt). Included by the build and by the installed package's QuelvarinConfig.cmake, so
# that a host finds the same targets the framework was linked with.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(LibXml2 REQUIRED)

# pkg_check_modules(<prefix> <module...>) once per directory: a host may have made the target.
macro(quelvarin_pkg_target prefix)
    if(NOT TARGET PkgConfig::${prefix})
        pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${ARGN})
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
    find_path(POCKETSPHINX_INCLUDE_DIR pocketsphinx.h PATH_SUFFIXES pocketsphinx REQUIRED)
    find_library(POCKETSPHINX_LIBRARY pocketsphinx REQUIRED)
    add_library(Quelvarin::PocketSphinx INTERFACE IMPORTED)
    set_target_properties(Quelvarin::PocketSphinx PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${POCKETSPHINX_INCLUDE_DIR}"
        INTERFACE_LINK_LIBRARIES "${POCKETSPHINX_LIBRARY};PkgConfig::SPHINXBASE")
endif()
