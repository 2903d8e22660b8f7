# A host built in FOLDER, a folder of its own, with nothing but what pkg-config says for the
# installed quelvarin.pc: its compile flags and its link line (the plain archives in order, then the
# system libraries), no whole-archive flag. FILES (its sources and headers) are copied there and
# built by SCRIPT, README's command, with `c++` being CXX with FLAGS; the host then runs with the
# argument PREFIX, below which it must find the framework's bundles.
# PKG_CONFIG_PATH names `<PREFIX>/<LIBDIR>/pkgconfig` followed by SPELLING (a trailing slash, as
# shell completion writes it), or, with SPELLING `relative`, relative to FOLDER, which the host's
# build must refuse with a word on why.
# Given README, the host README shows is built the same way in a folder of its own: README's `main.cpp`
# beside README_FILES (ReadmeHost.cmake), run with the arguments SESSION (a card service that is not
# there, and keys the framework cannot use, so that it sends nothing), must end with status 1 saying
# that no answer came, never that it showed the card.
# Run as `cmake -DPREFIX= -DLIBDIR= -DBUNDLEDIR= -DCXX= -DFLAGS= -DFILES= -DFOLDER= -DSCRIPT=
# [-DSPELLING=] [-DREADME= -DREADME_FILES= -DSESSION=] -P` (README empty or left out: no README host).

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/compiler")
set(pkgconfig_dir "${PREFIX}/${LIBDIR}/pkgconfig")
if(SPELLING STREQUAL "relative")
    file(RELATIVE_PATH pkgconfig_dir "${FOLDER}" "${pkgconfig_dir}")
else()
    string(APPEND pkgconfig_dir "${SPELLING}")
endif()
set(ENV{PKG_CONFIG_PATH} "${pkgconfig_dir}")
message(STATUS "PKG_CONFIG_PATH=${pkgconfig_dir}")
foreach(part cflags libs)
    execute_process(COMMAND pkg-config --${part} quelvarin OUTPUT_VARIABLE ${part} WORKING_DIRECTORY "${FOLDER}"
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "pkg-config --${part} quelvarin: ${${part}}")
endforeach()
if(libs MATCHES "whole-archive")
    message(FATAL_ERROR "the link line links an archive whole")
endif()
# The folder the bundles are in, as a host that names it reads it: in one piece (no slash doubled
# but the one PKG_CONFIG_PATH ends with).
execute_process(COMMAND pkg-config --variable=bundledir quelvarin OUTPUT_VARIABLE bundledir
    WORKING_DIRECTORY "${FOLDER}" OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(REAL_PATH "${bundledir}" found BASE_DIRECTORY "${FOLDER}")
file(REAL_PATH "${PREFIX}/${BUNDLEDIR}" expected)
string(REPLACE "${pkgconfig_dir}/" "" beyond "${bundledir}")
if(beyond MATCHES "//" OR NOT found STREQUAL expected)
    message(FATAL_ERROR "pkg-config's bundledir is ${bundledir}, not ${expected} in one piece")
endif()

file(COPY ${FILES} DESTINATION "${FOLDER}")
file(WRITE "${FOLDER}/compiler/c++" "#!/bin/sh\nexec \"${CXX}\" ${FLAGS} \"$@\"\n")
file(CHMOD "${FOLDER}/compiler/c++" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{PATH} "${FOLDER}/compiler:$ENV{PATH}")
if(SPELLING STREQUAL "relative")
    execute_process(COMMAND sh "${SCRIPT}" WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status
        ERROR_VARIABLE said)
    if(status EQUAL 0 OR NOT said MATCHES "named by a relative path")
        message(FATAL_ERROR "a host built through a relative PKG_CONFIG_PATH was not refused (${status}):\n${said}")
    endif()
    return()
endif()
execute_process(COMMAND sh "${SCRIPT}" WORKING_DIRECTORY "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND "${FOLDER}/app" "${PREFIX}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the host built from pkg-config's flags ended with ${status}")
endif()

if(NOT README)
    return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/ReadmeHost.cmake")
set(folder "${FOLDER}/readme-main")
readme_host("${README}" "${folder}" "${README_FILES}")
execute_process(COMMAND sh "${SCRIPT}" WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${folder}/app" ${SESSION} RESULT_VARIABLE status OUTPUT_VARIABLE said)
if(NOT status EQUAL 1 OR NOT said MATCHES "(^|\n)no answer from the card service within 30 seconds\n")
    message(FATAL_ERROR "README's host without a card service ended with ${status}, saying:\n${said}")
endif()
message(STATUS "README's host, built from README's text, said no card service answered")
