#pragma once
// Writing a file whole. The new content goes into a temporary file beside the
// target, and only when every byte of it has reached the disk does it take the
// target's name. Anything that fails on the way (a full disk, a folder that
// cannot be written, a rename refused) leaves the target byte for byte as it
// was and no temporary file behind.
//
// QSaveFile alone does not hold to this: its commit() answers true even when
// the flush of its last buffered bytes fails for lack of space, and renames
// the short file over the old one. So every whole-file write of the program
// goes through this class, which flushes, checks and syncs before it commits,
// and cancels on any failure.

#include <QFileDevice>
#include <QString>

#include <memory>

class QByteArray;
class QFile;
class QIODevice;
class QSaveFile;

class CSafeSaveFile
{
public:
    // What is replaced when the target's name is a symbolic link.
    enum class Links {
        // The file the link leads to (the link stays).
        WriteThrough,
        // The link itself: the new file takes its name, and nothing is
        // written where the link leads. For files written into a folder
        // that others may write to as well.
        Replace,
    };

    explicit CSafeSaveFile(const QString &path, Links links = Links::WriteThrough);
    // Without a successful commit() nothing is put in place.
    ~CSafeSaveFile();
    CSafeSaveFile(const CSafeSaveFile &) = delete;
    CSafeSaveFile &operator=(const CSafeSaveFile &) = delete;

    // Opens the temporary file. A file that replaces an existing one keeps
    // that file's permissions; a new one gets the usual ones of new files.
    bool open();
    // The permissions the file will have in place of those (after open()).
    bool setPermissions(QFileDevice::Permissions permissions);
    // The temporary file, for writers that take a device (after open()).
    QIODevice *device() const;
    // Appends bytes; false, and the write cancelled, when not all were taken.
    bool write(const QByteArray &bytes);
    // Gives up: the target stays as it was and commit() fails.
    void cancel();
    // Flushes and checks every byte written, syncs the file to the disk and
    // then gives it the target's name. False when anything failed or the
    // write was cancelled; the target is then exactly as it was.
    bool commit();

    QString fileName() const { return m_path; }
    // Why the last step failed (empty while nothing failed).
    QString errorString() const { return m_error; }

    // The whole of bytes as the content of path.
    static bool writeWhole(const QString &path, const QByteArray &bytes,
                           Links links = Links::WriteThrough, QString *error = nullptr);
    // A copy of source as target, read in pieces (source may be large).
    static bool copy(const QString &source, const QString &target, QString *error = nullptr);

private:
    QFileDevice *file() const;
    bool openBesideTarget();
    bool fail(const QString &why);

    QString m_path;
    Links m_links;
    std::unique_ptr<QSaveFile> m_save;   // WriteThrough
    std::unique_ptr<QFile> m_temp;       // Replace: the file beside the target
    bool m_cancelled = false;
    QString m_error;
};
