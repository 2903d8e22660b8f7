# Configures the project PROJECT, which adds the framework at SOURCE with add_subdirectory, in
# BINARY as on a machine without Cairo, Pango, cpp-httplib, Boost, GoogleTest and Google
# Benchmark: pkg-config sees only the system's other .pc files, and find_package is told not to
# find the last three. Run as `cmake -DSOURCE= -DPROJECT= -DBINARY= -DGENERATOR= -P`.

set(hidden "^(cairo|pango|cpp-httplib)")
set(visible "${BINARY}/pkgconfig")
file(REMOVE_RECURSE "${BINARY}")
file(MAKE_DIRECTORY "${visible}")
execute_process(COMMAND pkg-config --variable pc_path pkg-config OUTPUT_VARIABLE path
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE ":" ";" path "${path}")
foreach(folder ${path})
    file(GLOB files "${folder}/*.pc")
    foreach(file ${files})
        get_filename_component(name "${file}" NAME)
        if(NOT name MATCHES "${hidden}" AND NOT EXISTS "${visible}/${name}")
            file(CREATE_LINK "${file}" "${visible}/${name}" SYMBOLIC)
        endif()
    endforeach()
endforeach()

set(ENV{PKG_CONFIG_LIBDIR} "${visible}")
unset(ENV{PKG_CONFIG_PATH})
foreach(module cairo pangocairo cpp-httplib)
    execute_process(COMMAND pkg-config --exists ${module} RESULT_VARIABLE found)
    if(found EQUAL 0)
        message(FATAL_ERROR "pkg-config still finds ${module}")
    endif()
endforeach()

execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${BINARY}/build" -G "${GENERATOR}"
            "-DQUELVARIN_SOURCE_DIR=${SOURCE}"
            -DCMAKE_DISABLE_FIND_PACKAGE_Boost=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "a project adding the framework with add_subdirectory did not configure")
endif()
