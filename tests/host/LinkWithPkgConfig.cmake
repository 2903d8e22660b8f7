# A host built in FOLDER, a folder of its own, with nothing but what pkg-config says for the
# installed quelvarin.pc: its compile flags and its link line (the plain archives in order, then the
# system libraries), no whole-archive flag. FILES (its sources and headers) are copied there and
# built by SCRIPT, README's command, with `c++` being CXX with FLAGS; the host then runs with the
# argument PREFIX, below which it must find the framework's bundles.
# Run as `cmake -DPREFIX= -DLIBDIR= -DBUNDLEDIR= -DCXX= -DFLAGS= -DFILES= -DFOLDER= -DSCRIPT= -P`.

set(ENV{PKG_CONFIG_PATH} "${PREFIX}/${LIBDIR}/pkgconfig")
foreach(part cflags libs)
    execute_process(COMMAND pkg-config --${part} quelvarin OUTPUT_VARIABLE ${part}
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "pkg-config --${part} quelvarin: ${${part}}")
endforeach()
if(libs MATCHES "whole-archive")
    message(FATAL_ERROR "the link line links an archive whole")
endif()
# The folder the bundles are in, as a host that names it reads it: in one piece.
execute_process(COMMAND pkg-config --variable=bundledir quelvarin OUTPUT_VARIABLE bundledir
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(REAL_PATH "${bundledir}" found)
file(REAL_PATH "${PREFIX}/${BUNDLEDIR}" expected)
if(bundledir MATCHES "//" OR NOT found STREQUAL expected)
    message(FATAL_ERROR "pkg-config's bundledir is ${bundledir}, not ${expected} in one piece")
endif()

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/compiler")
file(COPY ${FILES} DESTINATION "${FOLDER}")
file(WRITE "${FOLDER}/compiler/c++" "#!/bin/sh\nexec \"${CXX}\" ${FLAGS} \"$@\"\n")
file(CHMOD "${FOLDER}/compiler/c++" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{PATH} "${FOLDER}/compiler:$ENV{PATH}")
execute_process(COMMAND sh "${SCRIPT}" WORKING_DIRECTORY "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND "${FOLDER}/app" "${PREFIX}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the host built from pkg-config's flags ended with ${status}")
endif()
