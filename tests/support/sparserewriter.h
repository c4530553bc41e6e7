#pragma once
// Another program beside the one under test on a file system nearly full:
// it rewrites a sparse 1 MiB file there page by page through a shared
// mapping (sparserewriter.py), so any moment at which the file system has
// no free page ends it with SIGBUS. It runs as the user "nobody" where the
// tests run as root, else as this user.

#include <QString>

// Rewrites a file in folder for seconds and waits for it; 0 when it ended
// well, -1 when a signal ended it, -2 when its script cannot be read (said
// in a warning), else its exit code.
int rewriteSparseFile(const QString &folder, int seconds);
