# Helpers that give every folder the same shape: one library target per folder, built
# from the folder's sources, and one test program built from its tests/ subfolder.
# Targets are named after their folder: "vg_" and the path with "/" as "_", without the
# leading "core/" (core/graphics: vg_graphics, core/model/proto: vg_model_proto,
# platform/gl: vg_platform_gl, testing: vg_testing); test programs "<target>_tests".

# vg_add_library(<target> [ROOMS <subfolders>...] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Sources: every .cpp in the calling folder and in each named room (a subfolder that is
# part of the same library). Headers are included as "folder/Name.h" relative to the
# repository root.
function(vg_add_library target)
    cmake_parse_arguments(ARG "" "" "ROOMS;DEPS;PRIVATE_DEPS" ${ARGN})
    set(sources)
    set(headers)
    foreach(folder "." ${ARG_ROOMS})
        file(GLOB room_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
        file(GLOB room_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
        list(APPEND sources ${room_sources})
        list(APPEND headers ${room_headers})
    endforeach()
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# vg_add_tests(<target> DEPS <targets>... [NO_DISCOVERY])
# Builds every .cpp of the calling folder's tests/ subfolder into one GoogleTest program,
# linked with the test-support library vg_testing, and registers the program as one CTest
# test of its name, run in the folder's build tree with VG_TEST_TMP pointing into it.
# One process runs all the program's cases: starting a program (above all a sanitized one)
# costs more than most cases. Its output, shown on failure, names each failed case and, when
# a case crashes, the one that was running (the "[ RUN ]" line before the report); GTEST_FILTER in
# the environment picks cases ("*Loader*:LogTest.*"), and the program's own
# --gtest_filter=<pattern> runs one case by hand. NO_DISCOVERY only builds the program: the
# caller registers it (e.g. with vg_add_display_test).
function(vg_add_tests target)
    if(NOT VG_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "NO_DISCOVERY" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} vg_testing GTest::gtest GTest::gtest_main Threads::Threads)
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    vg_test_code(${target})
    if(NOT ARG_NO_DISCOVERY)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES ENVIRONMENT "VG_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
    endif()
endfunction()

# vg_test_code(<target>): builds a test program's own code, its assertions and fixtures, for
# a quick compile: without the optimiser, which takes half of its compile time and gains nothing
# there, and in the sanitizer build with the address sanitizer alone, since the undefined-
# behaviour checks on every pointer use of that code take another third. The code under test
# is in the libraries, which keep their optimisation and both sanitizers.
function(vg_test_code target)
    target_compile_options(${target} PRIVATE -O0)
    if(VG_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
    endif()
endfunction()

# vg_add_tests_from_source_folder(<target> [<argument>...])
# Registers a second CTest test, "<target>.FromSourceFolder", that runs the test program of
# vg_add_tests with the arguments in the source tree's root, where the game's own assets lie:
# it shows that the program's cases find their files, and miss the ones they count on
# missing, wherever the program is started.
function(vg_add_tests_from_source_folder target)
    if(NOT TARGET ${target})
        return()
    endif()
    add_test(NAME ${target}.FromSourceFolder COMMAND ${target} ${ARGN}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
    set_tests_properties(${target}.FromSourceFolder PROPERTIES
        ENVIRONMENT "VG_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
endfunction()

# vg_plain_tool(<target>): builds a stand-alone tool (one that links none of the project's
# libraries) without the instrumentation of a sanitizer build, and optimised: what such a tool
# computes at build time is no part of what those builds test.
function(vg_plain_tool target)
    foreach(property COMPILE_OPTIONS LINK_OPTIONS)
        get_target_property(options ${target} ${property})
        if(options)
            list(FILTER options EXCLUDE REGEX "^-fsanitize")
            set_target_properties(${target} PROPERTIES ${property} "${options}")
        endif()
    endforeach()
    target_compile_options(${target} PRIVATE -O2)
endfunction()

# vg_not_under_sanitizer(<target>): the target serves only tests that the sanitizer run
# (test.sh with VG_SANITIZE=1) leaves out, so that build does not make it unless asked for it.
function(vg_not_under_sanitizer target)
    if(VG_SANITIZE)
        set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
endfunction()
