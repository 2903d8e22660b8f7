# Every header installed below PREFIX compiles without a warning under the strict warnings a host
# commonly builds with, with pkg-config's flags for the install: one source in FOLDER includes them
# all, compiled by CXX and by the other of g++ and clang++ where it is installed. A host compiled as
# C++17 that includes one of the headers it starts from gets, as its first error, that it needs C++20.
# Run as `cmake -DPREFIX= -DLIBDIR= -DINCLUDEDIR= -DCXX= -DFOLDER= -P`.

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

set(compilers "${CXX}")
foreach(other g++ clang++)
    find_program(found_${other} ${other})
    if(found_${other})
        list(APPEND compilers "${found_${other}}")
    endif()
endforeach()
list(REMOVE_DUPLICATES compilers)
foreach(compiler ${compilers})
    execute_process(COMMAND "${compiler}" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Wshadow -Werror
                            ${cflags} headers.cpp
        WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status ERROR_VARIABLE said)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${count} installed headers under ${compiler} with strict warnings:\n${said}")
    endif()
    message(STATUS "${count} installed headers compile clean under ${compiler}")

    foreach(entry NuvCD NuvCDProtocol)
        file(WRITE "${FOLDER}/older.cpp" "#include \"Quelvarin/entry/${entry}.h\"\n")
        execute_process(COMMAND "${compiler}" -std=c++17 -fsyntax-only ${cflags} older.cpp
            WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status ERROR_VARIABLE said)
        string(REGEX MATCH "error:[^\n]*" first "${said}")
        if(status EQUAL 0 OR NOT first MATCHES "C\\+\\+20")
            message(FATAL_ERROR "a C++17 host of ${entry}.h under ${compiler} is not told first that it needs C++20:\n${said}")
        endif()
    endforeach()
endforeach()
