# Fails when a test starts a process other than through HelperProcess
# (tests/support/helperprocess.h), or a test's script other than through
# tests/support/parentdeath.py: such a process outlives a test that is killed
# or aborts, and can keep ctest waiting on its output.
set(rules
    "cpp|h:(^|[^.A-Za-z0-9_])(QProcess[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[;({=]|QProcess::(execute|startDetached)|new[ \t]+QProcess|fork[ \t]*\\(|posix_spawn|popen[ \t]*\\()"
    "py:(subprocess\\.(Popen|run|call|check_call|check_output)|os\\.(system|fork|spawn|exec|popen))")
set(failed "")
foreach(rule IN LISTS rules)
    string(FIND "${rule}" ":" colon)
    string(SUBSTRING "${rule}" 0 ${colon} extensions)
    math(EXPR from "${colon} + 1")
    string(SUBSTRING "${rule}" ${from} -1 pattern)
    string(REPLACE "|" ";" extensions "${extensions}")
    set(globs)
    foreach(ext IN LISTS extensions)
        list(APPEND globs ${TESTS}/*.${ext})
    endforeach()
    file(GLOB_RECURSE files ${globs})
    foreach(f IN LISTS files)
        if(f MATCHES "/support/(helperprocess\\.(cpp|h)|parentdeath\\.py)$")
            continue()
        endif()
        file(STRINGS ${f} lines REGEX "${pattern}")
        if(lines)
            string(APPEND failed "${f}: ${lines}\n")
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "A test starts a process that need not end with it:\n${failed}")
endif()
