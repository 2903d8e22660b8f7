# Checks which way the includes run: the platform includes neither the component library nor the
# product, the component library never the product, the card service (but its host side) neither;
# inside Quelvarin/ and Ostrevalkine/ a folder includes only itself and the folders of an earlier
# layer (ARCHITECTURE.md lists them). Prints every include that goes the wrong way and fails.
# Run as `cmake -DROOT=<source tree> -P cmake/CheckLayering.cmake`; with -DEXPECT=<findings> (the
# check's own tests) it passes only when its findings, one per line, are exactly those.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckLayering.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# Layers, lowest first; folders joined by "+" share a layer and include none of each other.
set(quelvarin_layers environment models service views transactions+controls card entry)
set(ostrevalkine_layers theme controls extras)

set(violations "")

# The line of `file` on which `include` stands, as "file:line".
function(locate out file include)
    file(READ "${ROOT}/${file}" text)
    string(FIND "${text}" "${include}" offset)
    string(SUBSTRING "${text}" 0 ${offset} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines line)
    math(EXPR line "${line} + 1")
    set(${out} "${file}:${line}" PARENT_SCOPE)
endfunction()

# Adds a finding: the file, and the line of `include` when there is one.
function(report file include why)
    set(where "${file}")
    if(NOT include STREQUAL "")
        locate(where "${file}" "${include}")
        set(where "${where}: ${include}")
    endif()
    set(violations "${violations}${where} (${why})\n" PARENT_SCOPE)
endfunction()

# The position of `folder` in `layers`, or -1.
function(rank out folder layers)
    set(position 0)
    foreach(layer ${layers})
        string(REPLACE "+" ";" members "${layer}")
        if(folder IN_LIST members)
            set(${out} ${position} PARENT_SCOPE)
            return()
        endif()
        math(EXPR position "${position} + 1")
    endforeach()
    set(${out} -1 PARENT_SCOPE)
endfunction()

# The project's own includes of `file`: its `#include "..."` and `#include <...>` lines.
function(includes out file)
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Every source below `folder` whose includes name one of `forbidden` (module folders) is reported.
function(check_never folder forbidden why)
    file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(file ${files})
        if(file MATCHES "^cardservice/host/")
            continue()
        endif()
        includes(lines "${file}")
        foreach(line ${lines})
            foreach(module ${forbidden})
                if(line MATCHES "[<\"]${module}/")
                    report("${file}" "${line}" "${why}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

# Inside `module`, each file's includes of the module's folders go to its own folder or an earlier layer.
function(check_layers module layers)
    file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${module}/*.h" "${ROOT}/${module}/*.cpp")
    foreach(file ${files})
        if(NOT file MATCHES "^${module}/([^/]+)/")
            report("${file}" "" "outside the layers of ${module}/")
            continue()
        endif()
        set(from "${CMAKE_MATCH_1}")
        rank(fromRank "${from}" "${layers}")
        if(fromRank EQUAL -1)
            report("${file}" "" "${module}/${from}/ is in no layer of ${module}/")
            continue()
        endif()
        includes(lines "${file}")
        foreach(line ${lines})
            if(NOT line MATCHES "[<\"]${module}/([^/]+)/")
                continue()
            endif()
            set(to "${CMAKE_MATCH_1}")
            rank(toRank "${to}" "${layers}")
            if(to STREQUAL from OR (toRank GREATER -1 AND toRank LESS fromRank))
                continue()
            endif()
            report("${file}" "${line}" "${from}/ includes only folders below it, not ${to}/")
        endforeach()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_never(platform "Ostrevalkine;Quelvarin" "the platform includes neither the component library nor the product")
check_never(Ostrevalkine "Quelvarin" "the component library never includes the product")
check_never(cardservice "Ostrevalkine;Quelvarin" "the card service never includes the framework")
check_layers(Quelvarin "${quelvarin_layers}")
check_layers(Ostrevalkine "${ostrevalkine_layers}")

if(DEFINED EXPECT)
    string(STRIP "${violations}" found)
    if(NOT found STREQUAL EXPECT)
        message(FATAL_ERROR "Expected the findings\n${EXPECT}\nbut found\n${found}")
    endif()
    return()
endif()
if(violations)
    # A plain message keeps each finding on one line.
    message("${violations}")
    message(FATAL_ERROR "Includes against the layering, listed above")
endif()
message(STATUS "The includes follow the layering")
