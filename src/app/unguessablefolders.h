#pragma once
// Folders of a process's own beside a name that another user took: made
// with a name nobody can guess (prefix + "-XXXXXX", mode 0700), for the
// frame segments where /dev/shm/corvexa-<uid> is not the user's alone.
//
// The process that makes one holds it while it runs (a shared lock on the
// folder, which the system lets go of when the process ends, however it
// ends) and removes it, with the user's own files in it and in the user's
// own folders inside, when it ends: at every exit the program takes
// (removeMade; ProgramExit) and at any normal end of a process. What a
// process that was killed left (the folder, and the segments of its
// decoders killed with it) is removed by a later start (removeStale): every
// such folder of the user's that no running process holds. Anything else in
// a folder (a link, another user's file) is left, and so is the folder then.

#include <QString>

class UnguessableFolders
{
public:
    // A new folder prefix + "-XXXXXX" of this process's, held while it runs;
    // empty, with the reason in why, where none can be made.
    static QString make(const QString &prefix, QString *why);
    // Removes the folders this process made.
    static void removeMade();
    // Removes the user's folders prefix + "-XXXXXX" that no running process
    // holds; the number removed.
    static int removeStale(const QString &prefix);
};
