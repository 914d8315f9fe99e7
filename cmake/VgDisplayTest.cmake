# Tests that need a window system and OpenGL.
find_program(VG_XVFB_RUN xvfb-run)

# vg_add_display_test(NAME <name> COMMAND <program> [<argument>...] SCREEN <width>x<height>x<depth>
#                     [ENVIRONMENT <variable>=<value>...] [TIMEOUT <seconds>] [WITHOUT_XVFB_RUN_AS_IS])
# Registers a test that runs the command on a virtual X display of that screen size
# (xvfb-run) with Mesa's software OpenGL, no sound output and VG_TEST_TMP pointing into the
# calling folder's build tree, plus the given environment. Without xvfb-run the test is
# left out, or with WITHOUT_XVFB_RUN_AS_IS runs the command on whatever display there is
# (the program then skips what needs one).
function(vg_add_display_test)
    cmake_parse_arguments(ARG "WITHOUT_XVFB_RUN_AS_IS" "NAME;SCREEN;TIMEOUT" "COMMAND;ENVIRONMENT" ${ARGN})
    if(VG_XVFB_RUN)
        add_test(NAME ${ARG_NAME} COMMAND ${VG_XVFB_RUN} -a -s "-screen 0 ${ARG_SCREEN}" ${ARG_COMMAND})
    elseif(ARG_WITHOUT_XVFB_RUN_AS_IS)
        add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
    else()
        return()
    endif()
    set(environment "LIBGL_ALWAYS_SOFTWARE=1" "SDL_AUDIODRIVER=dummy"
        "VG_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp" ${ARG_ENVIRONMENT})
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${environment}")
    if(ARG_TIMEOUT)
        set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
endfunction()
