# README.md's host as a reader copies it: `readme_block(<README> <NAME> <VARIABLE>)` sets VARIABLE to
# the fenced block that follows the line "<!-- host <NAME> -->" in README, as it stands there;
# `readme_host(<README> <FOLDER> <FILES>)` writes into FOLDER README's `main.cpp` and
# `CMakeLists.txt`, each such a block, and copies FILES (the example host's sources, which README
# shows whole: host_example_in_readme) beside them.

function(readme_block readme name variable)
    file(READ "${readme}" text)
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
    set(${variable} "${block}" PARENT_SCOPE)
endfunction()

function(readme_host readme folder files)
    file(MAKE_DIRECTORY "${folder}")
    foreach(name main.cpp CMakeLists.txt)
        readme_block("${readme}" ${name} block)
        file(WRITE "${folder}/${name}" "${block}")
    endforeach()
    file(COPY ${files} DESTINATION "${folder}")
endfunction()
