# Fails unless README.md shows the example host code between "// README: begin" and
# "// README: end" exactly as it stands. Run as `cmake -DREADME=<file> -DEXAMPLE=<file> -P`.

file(READ "${EXAMPLE}" example)
string(REGEX MATCH "// README: begin\n(.*)// README: end" region "${example}")
if(NOT region)
    message(FATAL_ERROR "${EXAMPLE} marks no region with // README: begin and // README: end")
endif()
file(READ "${README}" readme)
string(FIND "${readme}" "```cpp\n${CMAKE_MATCH_1}```" at)
if(at EQUAL -1)
    message(FATAL_ERROR "README.md does not show the code of ${EXAMPLE} as it stands")
endif()
