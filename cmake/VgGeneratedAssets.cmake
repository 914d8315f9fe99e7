# vg_generate_assets(<target> TOOL <program> FOLDER <folder> COMMENT <text> FILES <name>...
#                    [RESULT <variable>]): the program, run with the folder as its only
# argument, writes the files (names relative to the folder); it runs again only when the
# program changes, and the target builds the files. The variable gets their full paths.
function(vg_generate_assets target)
    cmake_parse_arguments(ARG "" "TOOL;FOLDER;COMMENT;RESULT" "FILES" ${ARGN})
    set(outputs)
    foreach(name ${ARG_FILES})
        list(APPEND outputs "${ARG_FOLDER}/${name}")
    endforeach()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${ARG_TOOL} "${ARG_FOLDER}"
        DEPENDS ${ARG_TOOL}
        COMMENT "${ARG_COMMENT}")
    add_custom_target(${target} ALL DEPENDS ${outputs})
    if(ARG_RESULT)
        set(${ARG_RESULT} ${outputs} PARENT_SCOPE)
    endif()
endfunction()

# vg_copy_assets(FROM <folder> TO <folder> DEPENDS <target> FILES <name>... [TARGET <target>]
#                [RESULT <variable>]): copies of files another target generates, each made
# again whenever its file changes; the new target builds them, the variable gets their paths.
function(vg_copy_assets)
    cmake_parse_arguments(ARG "" "FROM;TO;DEPENDS;TARGET;RESULT" "FILES" ${ARGN})
    set(outputs)
    foreach(name ${ARG_FILES})
        add_custom_command(OUTPUT "${ARG_TO}/${name}"
            COMMAND ${CMAKE_COMMAND} -E copy "${ARG_FROM}/${name}" "${ARG_TO}/${name}"
            DEPENDS ${ARG_DEPENDS} "${ARG_FROM}/${name}"
            VERBATIM)
        list(APPEND outputs "${ARG_TO}/${name}")
    endforeach()
    if(ARG_TARGET)
        add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
    endif()
    if(ARG_RESULT)
        set(${ARG_RESULT} ${outputs} PARENT_SCOPE)
    endif()
endfunction()
