# Fails when src/app, src/protocol or src/link include a header of a layer above them.
set(rules
    "app:protocol|link|mainwindow|fontawesome|wall|matrix|inputs|plans|splice|preview|users|maintenance|programmable"
    "protocol:link|mainwindow|fontawesome|wall|matrix|inputs|plans|splice|preview|users|maintenance|programmable"
    "link:mainwindow|fontawesome|wall|matrix|inputs|plans|splice|preview|users|maintenance|programmable")
set(failed "")
foreach(rule IN LISTS rules)
    string(REPLACE ":" ";" parts "${rule}")
    list(GET parts 0 layer)
    list(GET parts 1 above)
    file(GLOB files ${SRC}/${layer}/*.h ${SRC}/${layer}/*.cpp)
    foreach(f IN LISTS files)
        get_filename_component(fname ${f} NAME)
        # start-up code of the program ties every subsystem together
        if(layer STREQUAL "app" AND fname MATCHES "^(startup.*|main)\\.(cpp|h)$")
            continue()
        endif()
        file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${above})/")
        if(lines)
            string(APPEND failed "${f}: ${lines}\n")
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "A lower layer includes a higher one:\n${failed}")
endif()
