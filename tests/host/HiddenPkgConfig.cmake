# hide_pkgconfig_modules(<folder> <regex>): makes pkg-config see every .pc file of the system but
# those whose names match <regex>, through links in <folder> (PKG_CONFIG_LIBDIR), and checks that
# it no longer finds each of the remaining arguments.

function(hide_pkgconfig_modules folder regex)
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}")
    execute_process(COMMAND pkg-config --variable pc_path pkg-config OUTPUT_VARIABLE path
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE ":" ";" path "${path}")
    foreach(system ${path})
        file(GLOB files "${system}/*.pc")
        foreach(file ${files})
            get_filename_component(name "${file}" NAME)
            if(NOT name MATCHES "${regex}" AND NOT EXISTS "${folder}/${name}")
                file(CREATE_LINK "${file}" "${folder}/${name}" SYMBOLIC)
            endif()
        endforeach()
    endforeach()
    set(ENV{PKG_CONFIG_LIBDIR} "${folder}")
    unset(ENV{PKG_CONFIG_PATH})
    foreach(module ${ARGN})
        execute_process(COMMAND pkg-config --exists ${module} RESULT_VARIABLE found)
        if(found EQUAL 0)
            message(FATAL_ERROR "pkg-config still finds ${module}")
        endif()
    endforeach()
endfunction()
