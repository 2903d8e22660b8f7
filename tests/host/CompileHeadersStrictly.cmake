# Every header installed below PREFIX compiles without a warning under the strict warnings a host
# commonly builds with, with pkg-config's flags for the install: one source in FOLDER includes them
# all, compiled by CXX and by the other of g++ and clang++ where it is installed. A host compiled as
# C++17 gets, as its first error, that the framework needs C++20: README's host (README's `main.cpp`
# beside README_FILES, ReadmeHost.cmake) built as README's pkg-config command builds it, and its
# `main.cpp` alone, under each compiler, and one that includes any installed header first.
# Run as `cmake -DPREFIX= -DLIBDIR= -DINCLUDEDIR= -DCXX= -DFOLDER= -DREADME= -DREADME_FILES= -P`.

include("${CMAKE_CURRENT_LIST_DIR}/ReadmeHost.cmake")

set(ENV{PKG_CONFIG_PATH} "${PREFIX}/${LIBDIR}/pkgconfig")
execute_process(COMMAND pkg-config --cflags quelvarin OUTPUT_VARIABLE cflags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(cflags UNIX_COMMAND "${cflags}")

file(GLOB_RECURSE headers RELATIVE "${PREFIX}/${INCLUDEDIR}" "${PREFIX}/${INCLUDEDIR}/*.h")
list(SORT headers)
list(LENGTH headers count)
if(count EQUAL 0)
    message(FATAL_ERROR "no header installed below ${PREFIX}/${INCLUDEDIR}")
endif()
list(TRANSFORM headers REPLACE "(.+)" "#include \"\\1\"")
list(JOIN headers "\n" text)
file(REMOVE_RECURSE "${FOLDER}")
file(WRITE "${FOLDER}/headers.cpp" "${text}\n")
set(older "")
foreach(header ${headers})
    list(LENGTH older index)
    file(WRITE "${FOLDER}/older/${index}.cpp" "${header}\n")
    list(APPEND older "older/${index}.cpp")
endforeach()
readme_host("${README}" "${FOLDER}/readme" "${README_FILES}")

# Each compiler once, however it is named (`c++` is g++ on Debian).
file(REAL_PATH "${CXX}" compilers)
foreach(other g++ clang++)
    find_program(found_${other} ${other})
    if(found_${other})
        file(REAL_PATH "${found_${other}}" found)
        list(APPEND compilers "${found}")
    endif()
endforeach()
list(REMOVE_DUPLICATES compilers)
# Which of the framework's headers a host's compile meets first is the preprocessor's order, the same
# under either compiler: the headers one by one are compiled by g++ (CXX where there is none), which
# stops a source at its first error; clang++ goes on parsing after it, at about a second a header.
file(REAL_PATH "${CXX}" header_compiler)
if(found_g++)
    file(REAL_PATH "${found_g++}" header_compiler)
endif()

# Compiles the arguments after `what` in `folder` with `compiler` as C++17, and fails unless the
# first error says that the framework needs C++20.
function(expect_told_cpp20 what folder)
    execute_process(COMMAND "${compiler}" -std=c++17 -fsyntax-only ${cflags} ${ARGN}
        WORKING_DIRECTORY "${folder}" RESULT_VARIABLE status ERROR_VARIABLE said)
    string(REGEX MATCH "error:[^\n]*" first "${said}")
    if(status EQUAL 0 OR NOT first MATCHES "The framework needs C\\+\\+20")
        message(FATAL_ERROR "${what} compiled as C++17 by ${compiler} is not told first that it needs C++20:\n"
                            "${said}")
    endif()
endfunction()

foreach(compiler ${compilers})
    execute_process(COMMAND "${compiler}" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Wshadow -Werror
                            ${cflags} headers.cpp
        WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status ERROR_VARIABLE said)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${count} installed headers under ${compiler} with strict warnings:\n${said}")
    endif()
    message(STATUS "${count} installed headers compile clean under ${compiler}")

    expect_told_cpp20("README's host" "${FOLDER}/readme" CardSession.cpp main.cpp)
    expect_told_cpp20("README's main.cpp" "${FOLDER}/readme" main.cpp)
    if(NOT compiler STREQUAL header_compiler)
        continue()
    endif()
    # Each header as a host's first include, all in one run of the compiler: one error each, and
    # each the word on C++20. Otherwise each is compiled alone, and the first that fails is named.
    execute_process(COMMAND "${compiler}" -std=c++17 -fsyntax-only -Wfatal-errors ${cflags} ${older}
        WORKING_DIRECTORY "${FOLDER}" ERROR_VARIABLE said)
    string(REGEX MATCHALL "error:[^\n]*" errors "${said}")
    list(LENGTH errors told)
    list(FILTER errors EXCLUDE REGEX "The framework needs C\\+\\+20")
    if(NOT told EQUAL count OR errors)
        foreach(source ${older})
            file(READ "${FOLDER}/${source}" header)
            expect_told_cpp20("A host starting with ${header}" "${FOLDER}" -Wfatal-errors ${source})
        endforeach()
    endif()
    message(STATUS "${count} installed headers, each included first by a C++17 host, tell it so under ${compiler}")
endforeach()
