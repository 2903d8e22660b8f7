# The end the source checks share (`cmake -P` scripts that list findings, one per line): with
# -DEXPECT=<findings> (a check's own tests) they must be exactly those; otherwise any finding fails
# the check, printed above `failure`, and none prints `success`.
function(end_check findings failure success)
    if(DEFINED EXPECT)
        string(STRIP "${findings}" found)
        if(NOT found STREQUAL EXPECT)
            message(FATAL_ERROR "Expected the findings\n${EXPECT}\nbut found\n${found}")
        endif()
        return()
    endif()
    if(findings)
        # A plain message keeps each finding on one line.
        message("${findings}")
        message(FATAL_ERROR "${failure}")
    endif()
    message(STATUS "${success}")
endfunction()
