# Checks which way the includes run. Every top-level folder with sources has a place below, which
# says what its files may include: a module (Quelvarin/, Ostrevalkine/, cardservice/) or a family of
# the platform (foundation/, ui/, render/, testing/, ...), named by an include's first folder (a
# quoted path from the including file's folder, "../card/X.h", by the folder it reaches). Inside
# platform/, Quelvarin/ and Ostrevalkine/ the folders form layers: a folder includes only itself and
# the folders of an earlier layer (ARCHITECTURE.md lists them). A folder without a place or a layer
# is a finding too. Prints every include that goes the wrong way and fails.
# Run as `cmake -DROOT=<source tree> -P cmake/CheckLayering.cmake`; with -DEXPECT=<findings> (the
# check's own tests) it passes only when its findings, one per line, are exactly those.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckLayering.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# Layers, lowest first; folders joined by "+" share a layer and include none of each other.
set(platform_layers dispatch foundation crypto+net+keychain+ui+audio auth+hud+keyboard+web+speech+render testing)
set(quelvarin_layers environment models service views transactions+controls card entry)
set(ostrevalkine_layers theme controls extras)

# The platform families the framework is made of: all but the renderer and the test support.
set(framework_families dispatch foundation crypto net keychain ui audio auth hud keyboard web speech)
set(modules Quelvarin Ostrevalkine cardservice)

# The places: what the files of each top-level folder may include besides their own folder ("*":
# anything). platform/ goes by its layers and includes no module.
set(place_Ostrevalkine ${framework_families})
set(place_Quelvarin Ostrevalkine ${framework_families})
# The card service links the platform's foundation and crypto; its host side links the framework.
set(place_cardservice dispatch foundation crypto)
set(place_cardservice/host cardservice Quelvarin Ostrevalkine ${framework_families})
# A host sees the framework's installed headers.
set(place_examples Quelvarin Ostrevalkine ${framework_families})
# The demo host, the benchmarks and the fuzz targets: anything but the test support.
set(place_demo cardservice Quelvarin Ostrevalkine ${framework_families} render)
set(place_bench ${place_demo})
set(place_fuzz ${place_demo})
# The scripts' own small programs: the demo's checks before its build, from the demo's sources.
set(place_scripts demo)
set(place_tests *)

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

# Whether a folder of `from` may include `to`, both of the same `layers`.
function(below out from to layers)
    rank(fromRank "${from}" "${layers}")
    rank(toRank "${to}" "${layers}")
    if(to STREQUAL from OR (toRank GREATER -1 AND toRank LESS fromRank))
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# The project's includes of `file`, as "<root>|<folder below it>|<line>": `root` a module or a
# platform family, or for a quoted include that is a path from the including file's folder (one that
# climbs out of it, or a file beside it), the top-level folder it reaches. A `<...>` include of a
# platform family counts only when the file is there: <net/if.h> is the system's.
function(project_includes out file)
    string(REPLACE "+" ";" families "${platform_layers}")
    get_filename_component(folderOfFile "${file}" DIRECTORY)
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(found "")
    foreach(line ${lines})
        if(NOT line MATCHES "([<\"])([^>\"]*)")
            continue()
        endif()
        set(quote "${CMAKE_MATCH_1}")
        set(path "${CMAKE_MATCH_2}")
        set(besideFile FALSE)
        # The compiler looks beside the including file first.
        if(quote STREQUAL "\"" AND (path MATCHES "^\\.\\.?/" OR EXISTS "${ROOT}/${folderOfFile}/${path}"))
            get_filename_component(path "${ROOT}/${folderOfFile}/${path}" ABSOLUTE)
            file(RELATIVE_PATH path "${ROOT}" "${path}")
            string(REGEX REPLACE "^platform/" "" path "${path}")
            set(besideFile TRUE)
        endif()
        if(NOT path MATCHES "^([A-Za-z_]+)/(([^/]+)/)?")
            continue()
        endif()
        set(root "${CMAKE_MATCH_1}")
        set(folder "${CMAKE_MATCH_3}")
        if(root IN_LIST modules OR besideFile)
            list(APPEND found "${root}|${folder}|${line}")
        elseif(root IN_LIST families)
            if(quote STREQUAL "\"" OR EXISTS "${ROOT}/platform/${path}")
                list(APPEND found "${root}|${folder}|${line}")
            endif()
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The sources below `folder`, relative to the root.
function(sources out folder)
    file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

# platform/: each family in a layer, including earlier families only and no module.
function(check_platform)
    sources(files platform)
    foreach(file ${files})
        if(NOT file MATCHES "^platform/([^/]+)/")
            report("${file}" "" "outside the families of platform/")
            continue()
        endif()
        set(from "${CMAKE_MATCH_1}")
        rank(fromRank "${from}" "${platform_layers}")
        if(fromRank EQUAL -1)
            report("${file}" "" "platform/${from}/ is in no layer of platform/")
            continue()
        endif()
        project_includes(includes "${file}")
        foreach(entry ${includes})
            string(REPLACE "|" ";" entry "${entry}")
            list(GET entry 0 to)
            list(GET entry 2 line)
            if(to IN_LIST modules)
                report("${file}" "${line}" "the platform includes neither the component library nor the product")
                continue()
            endif()
            below(allowed "${from}" "${to}" "${platform_layers}")
            if(NOT allowed)
                report("${file}" "${line}" "${from}/ includes only folders below it, not ${to}/")
            endif()
        endforeach()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

# Quelvarin/ and Ostrevalkine/: each folder in a layer of `module`, including its own module only
# in earlier layers, and otherwise only what the module's place allows.
function(check_module module layers)
    sources(files "${module}")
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
        project_includes(includes "${file}")
        foreach(entry ${includes})
            string(REPLACE "|" ";" entry "${entry}")
            list(GET entry 0 to)
            list(GET entry 1 folder)
            list(GET entry 2 line)
            if(to STREQUAL module)
                below(allowed "${from}" "${folder}" "${layers}")
                if(NOT allowed)
                    report("${file}" "${line}" "${from}/ includes only folders below it, not ${folder}/")
                endif()
            elseif(module STREQUAL "Ostrevalkine" AND to STREQUAL "Quelvarin")
                report("${file}" "${line}" "the component library never includes the product")
            elseif(NOT to IN_LIST place_${module})
                report("${file}" "${line}" "${module}/ never includes ${to}/")
            endif()
        endforeach()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

# Any other top-level folder: its files include their own module and what its place allows.
function(check_place top)
    sources(files "${top}")
    foreach(file ${files})
        set(place "${top}")
        if(file MATCHES "^cardservice/host/")
            set(place cardservice/host)
        endif()
        if("${place_${place}}" STREQUAL "*")
            continue()
        endif()
        project_includes(includes "${file}")
        foreach(entry ${includes})
            string(REPLACE "|" ";" entry "${entry}")
            list(GET entry 0 to)
            list(GET entry 2 line)
            if(NOT to STREQUAL top AND NOT to IN_LIST place_${place})
                report("${file}" "${line}" "${place}/ never includes ${to}/")
            endif()
        endforeach()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

# Whether `top` is a folder git ignores (a build folder, an installed prefix): none of its files are
# the project's sources. Without git or outside a work tree, none is.
find_program(git_program git)
function(ignored_by_git out top)
    set(${out} FALSE PARENT_SCOPE)
    if(git_program)
        execute_process(COMMAND "${git_program}" check-ignore --quiet --no-index -- "${top}"
                        WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
        if(status EQUAL 0)
            set(${out} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

# The top-level folders with sources, but hidden folders and build trees (a CMakeCache.txt in them
# or in a folder at any depth below, as in build/<preset> or build/<kind>/<preset>).
file(GLOB tops RELATIVE "${ROOT}" "${ROOT}/*")
foreach(top ${tops})
    if(NOT IS_DIRECTORY "${ROOT}/${top}" OR top MATCHES "^\\.")
        continue()
    endif()
    file(GLOB_RECURSE caches "${ROOT}/${top}/CMakeCache.txt")
    if(caches)
        continue()
    endif()
    if(top STREQUAL "platform")
        check_platform()
    elseif(top STREQUAL "Quelvarin")
        check_module(Quelvarin "${quelvarin_layers}")
    elseif(top STREQUAL "Ostrevalkine")
        check_module(Ostrevalkine "${ostrevalkine_layers}")
    elseif(DEFINED place_${top})
        check_place("${top}")
    else()
        sources(files "${top}")
        ignored_by_git(ignored "${top}")
        if(files AND NOT ignored)
            report("${top}/" "" "${top}/ has no place in the layering")
        endif()
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/CheckFindings.cmake")
end_check("${violations}" "Includes against the layering, listed above" "The includes follow the layering")
