#pragma once
// Where the program's named shared-memory objects live (CNamedSharedMemory).
// Every folder used is one of the user's own that nobody else can write: a
// directory owned by the user with no access for group or others. A folder
// found with wider access, or not the user's, is passed over and left as it
// is (never narrowed: another user may have put something in it already); a
// folder made here gets mode 0700.
//
// The single-instance guard's objects stand in one folder per user and
// machine that no session variable changes, so a start from any session of
// the user (a desktop, cron, ssh, su, a service) meets a running instance:
// "corvexa-runtime-<host>" in the cache folder (.cache) of the user's home,
// the home of the user's entry in the password database ($HOME for a user
// without one). Where that folder is not the user's own, "-1", "-2" or "-3"
// after the name. Where the home cannot hold it (read-only, its .cache not a
// folder, missing, no locks on its file system), the user's own
// /dev/shm/corvexa-<uid> (or "-1", "-2", "-3" after it), which every session
// of the user finds as well. The guard settles in the first of these where
// its objects and their locks work, holds its instance lock in the user's
// folder in /dev/shm too, and looks for a running instance in the others
// (CInstanceGuard), so what another user makes or removes in /dev/shm
// switches no start to a folder of its own, and a start that sees the home
// otherwise still meets a running instance. The guard's objects are written
// only when the program starts and ends, so a disk is no cost.
//
// The preview's frame segments stay in memory, in one folder that the
// program chooses when it starts and hands to every decoder it starts (in
// the environment, kFramesVariable), so a tile and its decoder always look
// in the same folder:
//  1. the user's runtime folder ($XDG_RUNTIME_DIR) when it is the user's own;
//  2. else /dev/shm/corvexa-<uid> when it is the user's own (made when
//     missing);
//  3. else a folder made for this start in /dev/shm, whose name nobody can
//     guess, removed when the process that made it ends, and by a later
//     start where it was killed (UnguessableFolders);
//  4. only where /dev/shm cannot be used at all, the guard's folder, which is
//     on disk; the log says so once, with the reason.

#include <QString>
#include <QStringList>

struct stat;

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

    // The folders the guard's objects may stand in, in the order they are
    // tried: the home's, then the user's in /dev/shm (inMemoryGuardFolders).
    static QStringList guardFolders();
    // The last of guardFolders(): the user's in /dev/shm.
    static QStringList inMemoryGuardFolders();
    // Makes one of guardFolders() a private folder of the user's, with the
    // home's cache folder it stands in; false where it is not one.
    static bool makeGuardFolder(const QString &folder, QString *why = nullptr);
    // The first of guardFolders() that is a private folder of the user's
    // (made when missing).
    static QString guardFolder(QString *why = nullptr);
    // The folder kFramesVariable names when it is one of the user's own;
    // else the folder chosen now (chooseFramesFolder).
    static QString framesFolder(QString *why = nullptr);
    // Chooses the frames' folder afresh, whatever the environment names, and
    // names it in kFramesVariable for this process and the ones it starts.
    // The program calls it once when it starts: a folder named by the
    // program that started it (which may be ending) is not its own. Folders
    // of killed programs beside the user's folder in /dev/shm go first.
    static QString chooseFramesFolder(QString *why = nullptr);

    // True when path is a directory of this user's that only the user can
    // use (a link is followed only where follow is true).
    static bool isPrivateFolder(const QString &path, bool follow);
    // The same for what stat tells of a folder: the one rule for a folder
    // that may be used, or removed as the user's own.
    static bool isPrivate(const struct stat &info);
    // A private folder at path: made (mode 0700) when nothing stands there;
    // false, with the reason in why, when what stands there is not a
    // private folder of the user's or none can be made.
    static bool makePrivateFolder(const QString &path, QString *why = nullptr);
};
