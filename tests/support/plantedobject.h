#pragma once
// Something placed under a shared-memory object's name that this user's
// processes never make there: a directory, a symbolic link (to /dev/zero,
// or to a file of the user's own), a FIFO, or a file of another user (mode
// 0666 or 0600 with the given bytes, or empty), as another local user or a
// stray program could leave it. What it was when planted is remembered, so a
// test can tell that nothing removed, changed or followed it. It is removed
// when the object goes.
//
// Files and folders of another user need root: they are made, then given
// to the user "nobody". Where that cannot be done, a test skips them and says why
// (SKIP_UNLESS_OTHER_USER); where CORVEXA_REQUIRE_OTHER_USER is set (as CI,
// which runs as root, sets it), the test fails instead.

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <memory>

#include <sys/types.h>

class PlantedObject
{
public:
    enum Kind {
        Directory,
        LinkToDevZero,
        LinkToOwnFile,
        Fifo,
        OthersOpenFile,
        OthersPrivateFile,
        OthersEmptyFile,
        OthersDirectory   // mode 0777: the other user's, anybody may put things in it
    };

    static bool needsOtherUser(Kind kind);
    // Empty where files of another user can be planted, else why not.
    static QString otherUserRefusal();
    // True where tests of another user's files must run.
    static bool otherUserRequired();
    static uid_t otherUid();
    // A user id no user of this machine has and no process runs as, for a
    // child that becomes a user nobody else is; 0 when none is found.
    static uid_t unusedUid();

    // bytes: the content of a file of another user.
    PlantedObject(const QString &path, Kind kind, const QByteArray &bytes = QByteArray());
    ~PlantedObject();
    PlantedObject(const PlantedObject &) = delete;
    PlantedObject &operator=(const PlantedObject &) = delete;

    bool isPlanted() const { return m_planted; }
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }
    Kind kind() const { return m_kind; }
    bool isFile() const { return m_kind == OthersOpenFile || m_kind == OthersPrivateFile || m_kind == OthersEmptyFile; }

    // Empty while it stands as planted (type, owner, mode, inode, size,
    // time of change, content, and for a link its target and the target's
    // content); else what differs.
    QString change() const;

private:
    QString describe() const;

    QString m_path;
    Kind m_kind;
    std::unique_ptr<QTemporaryFile> m_ownFile;
    QString m_plantedState;
    bool m_planted = false;
    QString m_error;
};

#define SKIP_UNLESS_OTHER_USER()                                                                                      \
    do {                                                                                                              \
        const QString refusal = PlantedObject::otherUserRefusal();                                                    \
        if (!refusal.isEmpty()) {                                                                                     \
            if (PlantedObject::otherUserRequired())                                                                   \
                QFAIL(qPrintable(QStringLiteral("CORVEXA_REQUIRE_OTHER_USER is set, but %1").arg(refusal)));          \
            QSKIP(qPrintable(refusal));                                                                               \
        }                                                                                                             \
    } while (false)
