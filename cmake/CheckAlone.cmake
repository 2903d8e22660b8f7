# Each source file a unity build compiles in a batch must compile on its own too, as the build
# without batches (the `dev` preset) and a host's own build compile it: a file that names what only
# an earlier file of its batch declares, includes or opens with `using namespace` compiles in its
# batch and nowhere else. Every batch of BUILD's compile_commands.json is taken apart and each of its
# files after the first checked by the batch's own command, syntax only (no code is generated), by
# ninja with JOBS jobs. The command loses its sanitizer and debug flags, which only shape generated
# code (and the sanitizers' macros): the file is read as the build without batches, the `dev`
# preset, reads it. A file some targets share is checked once, with the first one's command: what is
# checked is what the file itself includes. Each check is kept until the file or a header it reads
# changes, so a rerun checks only those. Findings are the sources that fail, relative to the build's source tree.
# Run as `cmake -DBUILD=<build tree> [-DJOBS=<n>] [-DEXPECT=<findings>] -P CheckAlone.cmake`.

cmake_minimum_required(VERSION 3.25)

if(NOT BUILD OR NOT EXISTS "${BUILD}/compile_commands.json")
    message(FATAL_ERROR "usage: cmake -DBUILD=<build tree with compile_commands.json> [-DJOBS=<n>] -P CheckAlone.cmake")
endif()
get_filename_component(BUILD "${BUILD}" ABSOLUTE)
if(NOT JOBS)
    cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
file(STRINGS "${BUILD}/CMakeCache.txt" root REGEX "^CMAKE_HOME_DIRECTORY:")
string(REGEX REPLACE "^[^=]*=" "" root "${root}")
find_program(ninja NAMES ninja ninja-build REQUIRED)

# A path as a ninja build statement names it.
function(ninja_path path result)
    string(REGEX REPLACE "([$ :])" "$\\1" path "${path}")
    set(${result} "${path}" PARENT_SCOPE)
endfunction()

set(folder "${BUILD}/alone")
set(rules "rule alone\n  command = cd \"$dir\" && $cmd -fsyntax-only -MD -MT $out -MF $out.d && touch $out\n"
          "  depfile = $out.d\n  deps = gcc\n  description = Compiling $in alone\n")
string(JOIN "" text ${rules})
file(READ "${BUILD}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
set(checked 0)
set(seen "")
if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON batch GET "${commands}" ${index} file)
        if(NOT batch MATCHES "/Unity/unity_[0-9]+_(c|cxx)\\.(c|cxx)$")
            continue()
        endif()
        string(REGEX REPLACE "^.*/CMakeFiles/([^/]+)\\.dir/Unity/[^/]+$" "\\1" target "${batch}")
        string(JSON command GET "${commands}" ${index} command)
        string(JSON directory GET "${commands}" ${index} directory)
        string(REPLACE "$" "$$" directory "${directory}")
        string(REGEX REPLACE " -o [^ ]+" "" command "${command}")
        string(REGEX REPLACE " -(fsanitize|fno-sanitize-recover)=[^ ]+| -fno-omit-frame-pointer| -g[^ ]*" ""
               command "${command}")
        string(REPLACE "$" "$$" command "${command}")
        file(STRINGS "${batch}" members REGEX "^#include \"")
        # The first file of a batch is compiled after nothing of its neighbours': as it is alone.
        list(REMOVE_AT members 0)
        foreach(member ${members})
            string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" source "${member}")
            if(source IN_LIST seen)
                continue()
            endif()
            list(APPEND seen "${source}")
            file(RELATIVE_PATH name "${root}" "${source}")
            string(REPLACE "../" "up/" name "${name}")
            string(REPLACE "${batch}" "${source}" alone "${command}")
            ninja_path("${folder}/${target}/${name}.ok" stamp)
            ninja_path("${source}" input)
            string(APPEND text "build ${stamp}: alone ${input}\n  dir = ${directory}\n  cmd = ${alone}\n")
            math(EXPR checked "${checked} + 1")
        endforeach()
    endforeach()
endif()
file(MAKE_DIRECTORY "${folder}")
# Written only when it changes, so that ninja keeps the checks of unchanged files.
set(written "")
if(EXISTS "${folder}/build.ninja")
    file(READ "${folder}/build.ninja" written)
endif()
if(NOT written STREQUAL text)
    file(WRITE "${folder}/build.ninja" "${text}")
endif()

# Its progress and the compiler's errors are shown as they come.
execute_process(COMMAND "${ninja}" -C "${folder}" -j ${JOBS} -k 0 RESULT_VARIABLE status OUTPUT_VARIABLE said
    ERROR_VARIABLE said ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
# Newer ninja writes the status between the word and the check that failed.
string(REGEX MATCHALL "FAILED: (\\[[^ ]*\\] )?[^\n]*\\.ok" lines "${said}")
set(failed "")
foreach(line ${lines})
    string(REGEX REPLACE "^FAILED: (\\[[^ ]*\\] )?(.*)\\.ok$" "\\2" stamp "${line}")
    file(RELATIVE_PATH name "${folder}" "${stamp}")
    string(REGEX REPLACE "^[^/]+/" "" name "${name}")
    list(APPEND failed "${name}")
endforeach()
list(REMOVE_DUPLICATES failed)
list(SORT failed)
list(JOIN failed "\n" findings)
if(NOT status EQUAL 0 AND NOT findings)
    message(FATAL_ERROR "ninja could not check the batched files (above)")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/CheckFindings.cmake")
end_check("${findings}" "Files that compile only beside their unity neighbours, listed above"
          "Each of the ${checked} batched files compiles on its own")
