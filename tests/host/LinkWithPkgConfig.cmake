# A host built with nothing but what pkg-config says for the installed quelvarin.pc: its compile
# flags and its link line (the plain archives in order, then the system libraries), no
# whole-archive flag. Builds SOURCES into OUTPUT and runs it with the argument PREFIX, below which it
# must find the framework's bundles.
# Run as `cmake -DPREFIX= -DLIBDIR= -DCXX= -DFLAGS= -DSOURCES= -DINCLUDES= -DOUTPUT= -P`.

set(ENV{PKG_CONFIG_PATH} "${PREFIX}/${LIBDIR}/pkgconfig")
foreach(part cflags libs)
    execute_process(COMMAND pkg-config --${part} quelvarin OUTPUT_VARIABLE ${part}
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
message(STATUS "pkg-config --cflags quelvarin: ${cflags}")
message(STATUS "pkg-config --libs quelvarin: ${libs}")
if(libs MATCHES "whole-archive")
    message(FATAL_ERROR "the link line links an archive whole")
endif()

separate_arguments(cflags UNIX_COMMAND "${cflags}")
separate_arguments(libs UNIX_COMMAND "${libs}")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
list(TRANSFORM INCLUDES PREPEND -I)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${CXX}" -std=c++20 ${flags} ${cflags} ${INCLUDES} ${SOURCES} -o "${OUTPUT}" ${libs}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${OUTPUT}" "${PREFIX}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the host built from pkg-config's flags ended with ${status}")
endif()
