# quelvarin_module(<target> DIR <folder> [DEPS <targets...>])
# A library from every source below <folder>: static when it has .cpp files, header-only otherwise.
# Globbing keeps a new class to one pair of files; CONFIGURE_DEPENDS picks new files up on rebuild.
# Its users include from the source tree; once installed, from include/quelvarin (cmake/Install.cmake).
function(quelvarin_module target)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
    if(sources)
        add_library(${target} STATIC ${sources})
        # Position-independent, so that a host can link the archives into a shared library of its
        # own (a plugin, a language binding); the cost in an executable is negligible.
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        set(scope PUBLIC)
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope}
        "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform;${PROJECT_SOURCE_DIR}>"
        "$<INSTALL_INTERFACE:${QUELVARIN_INSTALL_INCLUDEDIR};${QUELVARIN_INSTALL_INCLUDEDIR}/platform>")
    target_compile_features(${target} ${scope} cxx_std_20)
endfunction()

# quelvarin_resources_folder(<target> <folder> <name>)
# The module's bundle: <folder> in the source tree, <datadir>/quelvarin/<name> once installed. The
# archive knows only the installed places (<TARGET>_INSTALLED_BUNDLE below the configured prefix,
# below the executable's prefix, beside the executable: foundation::Bundle::addInstalledFolders).
# The source tree is for the programs of this build (its tests, demo and benchmarks, and a host
# that adds this tree with add_subdirectory): each executable compiles a file of its own that puts
# <folder> first on the search path, before anything is looked up; installed hosts never get it.
function(quelvarin_resources_folder target folder name)
    string(TOUPPER ${target} prefix)
    set(installed "${QUELVARIN_INSTALL_BUNDLEDIR}/${name}")
    target_compile_definitions(${target} PRIVATE
        QUELVARIN_CONFIGURED_PREFIX="${CMAKE_INSTALL_PREFIX}"
        ${prefix}_INSTALLED_BUNDLE="${installed}")
    set(source_tree "${PROJECT_BINARY_DIR}/generated/${target}SourceTreeBundle.cpp")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/SourceTreeBundle.cpp.in" "${source_tree}" @ONLY)
    # Compiled into executables only: a library linking the module (quelvarin links ostrevalkine)
    # would carry it into its archive, and so into the installed framework.
    target_sources(${target} INTERFACE
        "$<BUILD_INTERFACE:$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${source_tree}>>")
    if(QUELVARIN_INSTALL)
        install(DIRECTORY "${folder}/" DESTINATION "${installed}")
    endif()
endfunction()

# quelvarin_test_suite(<name> DIR <folder> DEPS <targets...> [SHARDS <n>] [WAITING])
# One GoogleTest executable per test folder. With QUELVARIN_TEST_EACH ctest runs every test as a
# process of its own; otherwise the executable runs as <n> shards (2 unless told), each a process
# running its share of the tests: under the sanitizers a process start costs more than most tests.
# WAITING shards spend most of their time waiting on processes of their own: they start first, so
# that they wait beside the tests that compute instead of together at the end, the processors idle.
function(quelvarin_test_suite name)
    cmake_parse_arguments(ARG "WAITING" "DIR;SHARDS" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    if(QUELVARIN_TEST_EACH)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
        return()
    endif()
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 2)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${name}/${shard} COMMAND ${name})
        set_tests_properties(${name}/${shard} PROPERTIES TIMEOUT 1200
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
        if(ARG_WAITING)
            set_tests_properties(${name}/${shard} PROPERTIES COST 1000)
        endif()
    endforeach()
endfunction()
