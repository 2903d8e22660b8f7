# README.md's host as a reader copies it: `readme_host(<README> <FOLDER> <FILES>)` writes into FOLDER
# README's `main.cpp` and `CMakeLists.txt`, each the fenced block that follows the line
# "<!-- host <name> -->" in README, as it stands there, and copies FILES (the example host's
# sources, which README shows whole: host_example_in_readme) beside them.

function(readme_host readme folder files)
    file(READ "${readme}" text)
    file(MAKE_DIRECTORY "${folder}")
    foreach(name main.cpp CMakeLists.txt)
        set(mark "<!-- host ${name} -->\n```")
        string(FIND "${text}" "${mark}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "README.md shows no block after \"<!-- host ${name} -->\"")
        endif()
        string(SUBSTRING "${text}" ${at} -1 block)
        # The block starts after its opening fence's line and ends before the closing fence.
        string(REGEX MATCH "^[^\n]*\n[^\n]*\n" opening "${block}")
        string(LENGTH "${opening}" length)
        string(SUBSTRING "${block}" ${length} -1 block)
        string(FIND "${block}" "```" length)
        string(SUBSTRING "${block}" 0 ${length} block)
        file(WRITE "${folder}/${name}" "${block}")
    endforeach()
    file(COPY ${files} DESTINATION "${folder}")
endfunction()
