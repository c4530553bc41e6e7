# The program folder as an installation lays it out, beside the `corvexa`
# executable (the top of the build tree): the installation folders the program
# expects (it makes a missing one at start too) and the help document in its
# stored form, written from docs/help by a small build-time tool.

set(CORVEXA_PROGRAM_FOLDER ${CMAKE_BINARY_DIR})
set(CORVEXA_INSTALLATION_FOLDERS camera CenterControl EDID Exe)

set(installation_dirs)
foreach(folder IN LISTS CORVEXA_INSTALLATION_FOLDERS)
    list(APPEND installation_dirs ${CORVEXA_PROGRAM_FOLDER}/${folder})
endforeach()
# At configure time, so every test finds them, and again with each build of
# the program, in case one was removed since.
file(MAKE_DIRECTORY ${installation_dirs})
add_custom_target(corvexa_installation_folders
    COMMAND ${CMAKE_COMMAND} -E make_directory ${installation_dirs}
    VERBATIM)
add_dependencies(corvexa corvexa_installation_folders)

# The help document.
add_executable(corvexa_helpdocument_writer ${CMAKE_SOURCE_DIR}/tools/helpdocument/main.cpp)
target_link_libraries(corvexa_helpdocument_writer PRIVATE Qt5::Gui)
set_target_properties(corvexa_helpdocument_writer PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(help_guide ${CMAKE_SOURCE_DIR}/docs/help/guide.md)
file(GLOB help_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/help/images/*.png)
set(help_stored "${CORVEXA_PROGRAM_FOLDER}/CorvexaHelpDocument.pdf")
# A copy restored from an older guide would be opened in place of the new one.
set(help_restored "${CORVEXA_PROGRAM_FOLDER}/Corvexa Help Document.pdf")
add_custom_command(OUTPUT ${help_stored}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:corvexa_helpdocument_writer> ${help_guide} ${help_stored}
    COMMAND ${CMAKE_COMMAND} -E remove -f ${help_restored}
    DEPENDS corvexa_helpdocument_writer ${help_guide} ${help_pictures}
    COMMENT "Writing the help document"
    VERBATIM)
add_custom_target(corvexa_helpdocument DEPENDS ${help_stored})
add_dependencies(corvexa corvexa_helpdocument)

# The tests that read the document beside the program.
foreach(help_test mainwindow_tst_helpguide)
    if(TARGET ${help_test})
        add_dependencies(${help_test} corvexa_helpdocument)
    endif()
endforeach()

# The guide's pictures are taken from the real program by a tool built on
# demand (it uses the tests' device peer); see tools/helpshots.
if(TARGET corvexa_test_support)
    add_executable(corvexa_helpshots EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/helpshots/main.cpp)
    target_link_libraries(corvexa_helpshots PRIVATE corvexa_ui corvexa_test_support corvexa_resources)
    target_compile_definitions(corvexa_helpshots PRIVATE
        CORVEXA_RTSP_SERVER="${CMAKE_SOURCE_DIR}/tests/support/rtspserver.py")
    set_target_properties(corvexa_helpshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
    add_dependencies(corvexa_helpshots Kestrun)
endif()
