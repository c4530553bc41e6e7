#pragma once
// Where the program's named shared-memory objects live (CNamedSharedMemory).
// Every folder used is one of the user's own that nobody else can write: a
// directory owned by the user with no access for group or others. A folder
// found with wider access, or not the user's, is passed over and left as it
// is (never narrowed: another user may have put something in it already); a
// folder made here gets mode 0700.
//
// The single-instance guard's objects stand in one folder per user and
// machine that no session variable and nothing another user does changes,
// so a start from any session of the user (a desktop, cron, ssh, su, a
// service) meets a running instance: "corvexa-runtime-<host>" in the cache
// folder (.cache) of the user's home, the home of the user's entry in the
// password database ($HOME for a user without one). Where that folder is
// not the user's own, "-1", "-2" or "-3" after the name. The guard's objects
// are written only when the program starts and ends, so a disk is no cost.
//
// The preview's frame segments stay in memory, in one folder that the
// program chooses when it starts and hands to every decoder it starts (in
// the environment, kFramesVariable), so a tile and its decoder always look
// in the same folder:
//  1. the user's runtime folder ($XDG_RUNTIME_DIR) when it is the user's own;
//  2. else /dev/shm/corvexa-<uid> when it is the user's own (made when
//     missing);
//  3. else a folder made for this start in /dev/shm, whose name nobody can
//     guess, removed when the process that made it ends;
//  4. only where /dev/shm cannot be used at all, the guard's folder, which is
//     on disk; the log says so once, with the reason.

#include <QString>

enum class SharedMemoryPlace {
    Frames,   // the preview's frame segments
    Guard     // the single-instance guard
};

class SharedMemoryFolders
{
public:
    // The variable that names the frames' folder to the decoders a program
    // starts (and to this process once the folder is chosen).
    static const char kFramesVariable[];

    // The folder of place's objects, without "/" at the end; empty, with the
    // reason in why, when no folder of the user's own can be had.
    static QString folder(SharedMemoryPlace place, QString *why = nullptr);

    static QString guardFolder(QString *why = nullptr);
    // The folder kFramesVariable names when it is one of the user's own;
    // else the folder chosen now (chooseFramesFolder).
    static QString framesFolder(QString *why = nullptr);
    // Chooses the frames' folder afresh, whatever the environment names, and
    // names it in kFramesVariable for this process and the ones it starts.
    // The program calls it once when it starts: a folder named by the
    // program that started it (which may be ending) is not its own.
    static QString chooseFramesFolder(QString *why = nullptr);

    // True when path is a directory of this user's that only the user can
    // use (a link is followed only where follow is true).
    static bool isPrivateFolder(const QString &path, bool follow);
    // A private folder at path: made (mode 0700) when nothing stands there;
    // false when what stands there is not a private folder of the user's.
    static bool makePrivateFolder(const QString &path);
};
