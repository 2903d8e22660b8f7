# Fails unless README.md shows the region of EXAMPLE between the lines "// README: begin" and
# "// README: end" ("#" in place of "//" in CMake and shell files) exactly as it stands, as a whole
# block fenced as LANGUAGE. Run as `cmake -DREADME=<file> -DEXAMPLE=<file> -DLANGUAGE=<cpp|cmake|sh> -P`.

file(READ "${EXAMPLE}" example)
string(REGEX MATCH "(//|#) README: begin\n(.*)(//|#) README: end" region "${example}")
if(NOT region)
    message(FATAL_ERROR "${EXAMPLE} marks no region with README: begin and README: end")
endif()
file(READ "${README}" readme)
string(FIND "${readme}" "```${LANGUAGE}\n${CMAKE_MATCH_2}```" at)
if(at EQUAL -1)
    message(FATAL_ERROR "README.md does not show the code of ${EXAMPLE} as it stands")
endif()
