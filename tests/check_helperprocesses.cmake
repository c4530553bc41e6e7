# Fails when a test starts a process other than through HelperProcess
# (tests/support/helperprocess.h), or a test's script other than through
# tests/support/parentdeath.py: such a process outlives a test that is killed
# or aborts, and can keep ctest waiting on its output.
#
# Usage: cmake -DTESTS=<tests folder> [-DMARKED=ON] -P check_helperprocesses.cmake
# With MARKED, passes when exactly the lines that end in "flagged" are
# reported (the check's own cases, tests/helperprocesses/cases).

# What starts a process from C++, as name:pattern. A pattern counts after a
# character that does not go on a name or a member access (. or ->).
set(cpp_rules
    "object:QProcess[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[;({=]"
    "static:QProcess::(execute|startDetached)"
    "new:new[ \t]+QProcess"
    "owner:make_(unique|shared)[ \t]*<[ \t]*QProcess[ \t]*>"
    "fork:v?fork[ \t]*\\("
    "spawn:posix_spawn"
    "popen:popen[ \t]*\\("
    "system:system[ \t]*\\("
    "exec:f?exec(l|lp|le|v|vp|vpe|ve)[ \t]*\\(")

# What starts a process from Python: each module's functions (names that
# start so), called through the module or a name it was imported as, or
# imported from it.
set(py_modules subprocess os)
set(py_subprocess "Popen|run|call|check_call|check_output|getoutput|getstatusoutput")
set(py_os "system|popen|fork|spawn|exec|posix_spawn")

# Files a rule leaves alone, as rule=path under the tests folder (* for
# every rule): the sanctioned starters, the check's own cases, and the
# network-namespace helper, whose exec runs the test program itself again
# under unshare in the same process, so no process is left behind.
set(exempt
    "*=^support/helperprocess\\.(cpp|h)$"
    "*=^support/parentdeath\\.py$"
    "*=^helperprocesses/"
    "exec=^preview/helper_netns\\.cpp$")

function(exempted rule rel out)
    set(${out} FALSE PARENT_SCOPE)
    foreach(entry IN LISTS exempt)
        string(REGEX MATCH "^([^=]*)=(.*)$" entry "${entry}")
        if((CMAKE_MATCH_1 STREQUAL "*" OR CMAKE_MATCH_1 STREQUAL rule) AND rel MATCHES "${CMAKE_MATCH_2}")
            set(${out} TRUE PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

set(failed "")
set(reported "")
# Reports each text of the list named found, of the file rel.
macro(report rel found)
    foreach(item IN LISTS ${found})
        string(APPEND reported "${item}\n")
        if(NOT MARKED)
            string(APPEND failed "${rel}: ${item}\n")
        elseif(NOT item MATCHES "flagged(\n|$)")
            string(APPEND failed "${rel}: reported, not marked: ${item}\n")
        endif()
    endforeach()
endmacro()

set(cpp_any "")
foreach(rule IN LISTS cpp_rules)
    string(REGEX REPLACE "^[^:]*:" "" pattern "${rule}")
    list(APPEND cpp_any "${pattern}")
endforeach()
string(JOIN "|" cpp_any ${cpp_any})
file(GLOB_RECURSE cpp_files ${TESTS}/*.cpp ${TESTS}/*.h)
foreach(f IN LISTS cpp_files)
    file(RELATIVE_PATH rel ${TESTS} ${f})
    # the file is read once; the lines any rule may report are then checked
    # rule by rule
    file(STRINGS ${f} candidates REGEX "(^|[^.>A-Za-z0-9_])(${cpp_any})")
    set(starting "")
    foreach(line IN LISTS candidates)
        foreach(rule IN LISTS cpp_rules)
            string(REGEX MATCH "^([^:]*):(.*)$" rule "${rule}")
            set(name "${CMAKE_MATCH_1}")
            set(pattern "${CMAKE_MATCH_2}")
            if(line MATCHES "(^|[^.>A-Za-z0-9_])(${pattern})")
                exempted("${name}" "${rel}" skip)
                if(NOT skip)
                    string(REPLACE ";" "\\;" line "${line}")
                    list(APPEND starting "${line}")
                    break()
                endif()
            endif()
        endforeach()
    endforeach()
    report("${rel}" starting)
endforeach()

file(GLOB_RECURSE py_files ${TESTS}/*.py)
foreach(f IN LISTS py_files)
    file(RELATIVE_PATH rel ${TESTS} ${f})
    exempted("python" "${rel}" skip)
    if(skip)
        continue()
    endif()
    file(READ ${f} content)
    file(STRINGS ${f} imports REGEX "^[ \t]*import[ \t]")
    foreach(module IN LISTS py_modules)
        set(starts "${py_${module}}")
        # import subprocess as sp: sp.Popen starts a process as well
        set(names ${module})
        foreach(line IN LISTS imports)
            string(REGEX MATCHALL "[ \t,]${module}[ \t]+as[ \t]+[A-Za-z_][A-Za-z0-9_]*" aliases "${line}")
            foreach(alias IN LISTS aliases)
                string(REGEX REPLACE ".*[ \t]as[ \t]+" "" alias "${alias}")
                list(APPEND names ${alias})
            endforeach()
        endforeach()
        string(JOIN "|" names ${names})
        file(STRINGS ${f} lines REGEX "(^|[^.A-Za-z0-9_])(${names})\\.(${starts})")
        report("${rel}" lines)
        # from subprocess import Popen, also in parentheses over several lines
        string(REGEX MATCHALL "(^|\n)[ \t]*from[ \t]+${module}[ \t]+import[ \t]*(\\([^)]*\\)|[^\n]*)"
               statements "${content}")
        set(starting "")
        foreach(statement IN LISTS statements)
            string(REGEX REPLACE "^\n" "" statement "${statement}")
            string(REGEX REPLACE "^[^\n]*[ \t]import" "" imported "${statement}")
            if(imported MATCHES "(^|[^A-Za-z0-9_])(${starts}|\\*)")
                string(REPLACE ";" "\\;" statement "${statement}")
                list(APPEND starting "${statement}")
            endif()
        endforeach()
        report("${rel}" starting)
    endforeach()
endforeach()

if(MARKED)
    file(GLOB_RECURSE case_files ${TESTS}/*.cpp ${TESTS}/*.h ${TESTS}/*.py)
    foreach(f IN LISTS case_files)
        file(RELATIVE_PATH rel ${TESTS} ${f})
        file(STRINGS ${f} marked REGEX "flagged$")
        foreach(line IN LISTS marked)
            string(FIND "\n${reported}" "\n${line}\n" at)
            if(at EQUAL -1)
                string(APPEND failed "${rel}: marked, not reported: ${line}\n")
            endif()
        endforeach()
    endforeach()
    if(failed)
        message(FATAL_ERROR "The check's cases are not reported as marked:\n${failed}")
    endif()
elseif(failed)
    message(FATAL_ERROR "A test starts a process that need not end with it:\n${failed}")
endif()
