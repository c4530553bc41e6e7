#pragma once
// A home in which the single-instance guard's folder cannot stand, as real
// set-ups have it, for the life of the object: seen by the calling thread
// and the processes it starts, by nobody else (a mount namespace of the
// test program's own, as SmallDisk's):
//  - ReadOnly: the user's home (the one the password database names) is an
//    empty read-only file system, as on a kiosk or a read-only image;
//  - CacheIsFile: the home's .cache is a plain file;
//  - Missing: the user's entry in the password database names a home that
//    does not exist (a service account's /nonexistent): a copy of
//    /etc/passwd so changed is bound over it.
//
//     UnusualHome home(UnusualHome::ReadOnly);
//     MOUNT_OR_SKIP(home);
//
// Mount it after FreshSharedMemory (which finds the cache folder through the
// password database). Where the mounts are refused, mount() says why (and
// fails the running test where the small disk is required, see SmallDisk).

#include "smalldisk.h"

#include <QString>

#include <memory>

class UnusualHome
{
public:
    enum Kind { ReadOnly, CacheIsFile, Missing };

    explicit UnusualHome(Kind kind);
    ~UnusualHome();
    UnusualHome(const UnusualHome &) = delete;
    UnusualHome &operator=(const UnusualHome &) = delete;

    bool mount(QString *why);
    // The home the password database named before.
    QString home() const { return m_home; }

private:
    bool bindPasswdCopy(QString *why);

    Kind m_kind;
    QString m_home;
    std::unique_ptr<SmallDisk> m_disk;
    bool m_passwdBound = false;
};
