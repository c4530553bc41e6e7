# The program folder as an installation lays it out, beside the `corvexa`
# executable (the top of the build tree): the installation folders the program
# expects (it makes a missing one at start too).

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
