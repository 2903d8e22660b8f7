# quelvarin_module(<target> DIR <folder> [DEPS <targets...>] [REGISTERS])
# A library from every source below <folder>: static when it has .cpp files, header-only otherwise.
# Globbing keeps a new class to one pair of files; CONFIGURE_DEPENDS picks new files up on rebuild.
# REGISTERS: the module's nibs and scenes register themselves from static initialisers, which a
# linker drops with any archive member nothing names. Its users then link the whole archive: every
# executable that links <target> (a host, the demo, a test) has all of them. The archive keeps the
# name lib<target>.a; <target> is the interface that carries the link.
function(quelvarin_module target)
    cmake_parse_arguments(ARG "REGISTERS" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
    if(sources AND ARG_REGISTERS)
        add_library(${target}_archive STATIC ${sources})
        set_target_properties(${target}_archive PROPERTIES OUTPUT_NAME ${target})
        target_link_libraries(${target}_archive PUBLIC ${ARG_DEPS})
        target_include_directories(${target}_archive PUBLIC "${PROJECT_SOURCE_DIR}/platform" "${PROJECT_SOURCE_DIR}")
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_archive>")
        return()
    endif()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        set(scope PUBLIC)
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope} "${PROJECT_SOURCE_DIR}/platform" "${PROJECT_SOURCE_DIR}")
endfunction()

# quelvarin_test_suite(<name> DIR <folder> DEPS <targets...> [SHARDS <n>])
# One GoogleTest executable per test folder. With QUELVARIN_TEST_EACH ctest runs every test as a
# process of its own; otherwise the executable runs as <n> shards (2 unless told), each a process
# running its share of the tests: under the sanitizers a process start costs more than most tests.
function(quelvarin_test_suite name)
    cmake_parse_arguments(ARG "" "DIR;SHARDS" "DEPS" ${ARGN})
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
    endforeach()
endfunction()
