# Checks that every source opens the platform's families (`ui`, `foundation`, `crypto`, ...)
# through the framework's inline namespace (`namespace ui::inline quelvarin_platform {`), so that
# their symbols are the framework's own at link time and never clash with a host's `crypto::...`.
# Prints every plain opening and fails. Run as
# `cmake -DROOT=<source tree> -P cmake/CheckPlatformNamespaces.cmake`; with -DEXPECT=<findings>
# (the check's own tests) it passes only when its findings, one per line, are exactly those.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckPlatformNamespaces.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(families "ui|foundation|dispatch|net|crypto|auth|keychain|hud|keyboard|speech|audio|web")
file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
list(FILTER sources EXCLUDE REGEX "^(build|tests/namespaces)/")
# The host that shows a `crypto` of its own beside the framework's.
list(REMOVE_ITEM sources tests/host/OwnSymbolsHost.cpp)
list(SORT sources)

set(findings "")
foreach(file ${sources})
    file(READ "${ROOT}/${file}" text)
    # An opening at the start of a line, however it is spaced: blanks or line ends between its words
    # and before its brace.
    string(REGEX MATCHALL "\n[ \t]*namespace[ \t\r\n]+(${families})(::[A-Za-z_][A-Za-z0-9_]*)*[ \t\r\n]*\\{"
                 openings "\n${text}")
    foreach(opening ${openings})
        string(REGEX REPLACE "[ \t\r\n]+" " " opening "${opening}")
        string(STRIP "${opening}" opening)
        set(findings "${findings}${file}: ${opening} (open it as `namespace <family>::inline quelvarin_platform`)\n")
    endforeach()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/CheckFindings.cmake")
end_check("${findings}" "Platform namespaces opened outside the framework's inline namespace, listed above"
          "Every platform namespace is opened through the framework's inline namespace")
