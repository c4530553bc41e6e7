#pragma once
// A home of the test's own, which the password database names as the
// user's (a copy of /etc/passwd so changed, bound over it), for the life of
// the object: seen by the calling thread and the processes it starts, by
// nobody else (a mount namespace of the test program's own, as SmallDisk's).
// The user's real home, and a build or a program folder in it, stay in sight
// as they are:
//  - AsUsual: an empty folder of the user's;
//  - ReadOnly: that folder read-only (a read-only bind over it), as on a
//    kiosk, a read-only image or a service with a read-only home;
//  - Hidden: an empty read-only folder mounted over it, as a service with a
//    protected home sees it;
//  - CacheIsFile: its .cache a plain file;
//  - Missing: the user's entry names a home that does not exist (a service
//    account's /nonexistent).
//
//     UnusualHome home(UnusualHome::ReadOnly);
//     MOUNT_OR_SKIP(home);
//
// A start of the program may see the home otherwise than the test, in a
// mount namespace of its own: viewAs(kind) gives the mounts that make an
// AsUsual home there as kind has it (ReadOnly, Hidden or Missing), for
// ProgramInstance::setOwnMounts.
//
// Mount it after FreshSharedMemory (which finds the cache folder through the
// password database). Where the mounts are refused, mount() says why (and
// fails the running test where the small disk is required, see SmallDisk).

#include "smalldisk.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class UnusualHome
{
public:
    enum Kind { AsUsual, ReadOnly, Hidden, CacheIsFile, Missing };

    // Mounts run in a process or thread of their own: they make system calls
    // only (a started process may do nothing else before it runs its
    // program). They return the step that failed, null where all went well.
    using Mounts = std::function<const char *()>;

    explicit UnusualHome(Kind kind);
    ~UnusualHome();
    UnusualHome(const UnusualHome &) = delete;
    UnusualHome &operator=(const UnusualHome &) = delete;

    bool mount(QString *why);
    // The home the password database names now (a folder that does not
    // exist for Missing).
    QString home() const;

    // The mounts that make this (AsUsual) home as kind has it; none for
    // AsUsual and CacheIsFile.
    Mounts viewAs(Kind kind) const;

private:
    bool writePasswdCopy(const QString &path, const QString &home, QString *why);

    Kind m_kind;
    std::unique_ptr<SmallDisk> m_disk;
    QByteArray m_home;             // the folder of the test's own
    QByteArray m_passwd;           // a copy naming it
    QByteArray m_passwdMissing;    // a copy naming a home that does not exist
    QByteArray m_missing;
    bool m_homeMounted = false;
    bool m_passwdBound = false;
};
