#pragma once
// A library of the tests (tests/support/preload/) loaded into a program a
// test starts, before the program's own libraries (LD_PRELOAD):
//  - "corvexa_test_nolocks": every record lock (fcntl) on a file under the
//    folder CORVEXA_NO_LOCKS_UNDER fails with ENOLCK, as on a file system
//    without a lock service (an NFS home whose lock daemon does not answer);
//  - "corvexa_test_operator": the program's operator (operator.cpp says
//    what it does).
// Where this test program runs with AddressSanitizer's runtime (a build
// with sanitizers, whose programs have it too), that runtime is preloaded
// first, as it requires of every library loaded before the program's own.

#include <QProcessEnvironment>
#include <QString>

namespace PreloadedLibrary {

// The built library of that name; empty where it is not built.
QString path(const QString &name);
// The variables that preload library (a path()) into a program.
QProcessEnvironment environment(const QString &library);

} // namespace PreloadedLibrary
