#include "app/csafesavefile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace {
namespace csafesavefile {

// Attempts at a free name for the file beside the target.
constexpr int kNameAttempts = 16;
// The piece a copy reads at a time.
constexpr qint64 kCopyPiece = qint64(1) << 20;

QString lastSystemError()
{
    return qt_error_string(errno);
}

// Until fsync() returns, a later failure to put the bytes on the disk (a
// filesystem that allocates late) may still be reported.
bool syncToDisk(QFileDevice &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace csafesavefile
} // namespace

CSafeSaveFile::CSafeSaveFile(const QString &path, Links links)
    : m_path(path)
    , m_links(links)
{
}

CSafeSaveFile::~CSafeSaveFile()
{
    // A QSaveFile that was not committed removes its temporary file itself.
    if (m_temp) {
        m_temp->close();
        m_temp->remove();
    }
}

QFileDevice *CSafeSaveFile::file() const
{
    if (m_save)
        return m_save.get();
    return m_temp.get();
}

QIODevice *CSafeSaveFile::device() const
{
    return file();
}

bool CSafeSaveFile::fail(const QString &why)
{
    m_error = why;
    // Whatever was written so far goes, and the target stays untouched.
    if (m_save) {
        m_save->cancelWriting();
        m_save.reset();
    }
    if (m_temp) {
        m_temp->close();
        m_temp->remove();
        m_temp.reset();
    }
    return false;
}

bool CSafeSaveFile::open()
{
    m_error.clear();
    m_cancelled = false;
    if (m_path.isEmpty())
        return fail(QStringLiteral("no file name"));
    if (m_links == Links::Replace)
        return openBesideTarget();
    m_save = std::make_unique<QSaveFile>(m_path);
    if (!m_save->open(QIODevice::WriteOnly))
        return fail(m_save->errorString());
    return true;
}

// QSaveFile always writes where a link leads: here the file is made by name
// beside the target (never through a link, since the name is new) and
// renamed onto the target's own name, which replaces a link there.
bool CSafeSaveFile::openBesideTarget()
{
    const QFileInfo target(m_path);
    const QString folder = target.absolutePath() + QLatin1Char('/');
    for (int attempt = 0; attempt < csafesavefile::kNameAttempts; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.part")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16,
                                      QLatin1Char('0'));
        auto temp = std::make_unique<QFile>(folder + name);
        if (temp->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_temp = std::move(temp);
            break;
        }
        m_error = temp->errorString();
        if (!QFileInfo(folder).isDir())
            break;
    }
    if (!m_temp)
        return fail(m_error);
    // A regular file that is replaced passes on its permissions; a link's are
    // those of what it leads to, which are not the new file's concern.
    if (target.exists() && !target.isSymLink() && !m_temp->setPermissions(target.permissions()))
        return fail(m_temp->errorString());
    return true;
}

bool CSafeSaveFile::setPermissions(QFileDevice::Permissions permissions)
{
    if (!file() || m_cancelled)
        return false;
    if (!file()->setPermissions(permissions))
        return fail(file()->errorString());
    return true;
}

bool CSafeSaveFile::write(const QByteArray &bytes)
{
    if (!file() || m_cancelled)
        return false;
    if (file()->write(bytes) != bytes.size()) {
        m_error = file()->errorString();
        cancel();
        return false;
    }
    return true;
}

void CSafeSaveFile::cancel()
{
    m_cancelled = true;
    if (m_error.isEmpty())
        m_error = QStringLiteral("cancelled");
}

bool CSafeSaveFile::commit()
{
    QFileDevice *out = file();
    if (!out)
        return fail(m_error.isEmpty() ? QStringLiteral("not open") : m_error);
    if (m_cancelled)
        return fail(m_error);
    // The buffered bytes must reach the file before anything is committed:
    // QSaveFile::commit() would let a failed flush pass.
    if (!out->flush() || out->error() != QFileDevice::NoError)
        return fail(out->errorString());
    if (!csafesavefile::syncToDisk(*out))
        return fail(csafesavefile::lastSystemError());

    if (m_save) {
        const bool committed = m_save->commit();
        const QString why = m_save->errorString();
        m_save.reset();
        return committed || fail(why);
    }

    m_temp->close();
    if (m_temp->error() != QFileDevice::NoError)
        return fail(m_temp->errorString());
    // rename() puts the file in the place of whatever has the name, a link
    // included, in one step.
    if (std::rename(QFile::encodeName(m_temp->fileName()).constData(),
                    QFile::encodeName(m_path).constData())
        != 0)
        return fail(csafesavefile::lastSystemError());
    m_temp.reset();
    return true;
}

bool CSafeSaveFile::writeWhole(const QString &path, const QByteArray &bytes, Links links,
                               QString *error)
{
    CSafeSaveFile file(path, links);
    const bool written = file.open() && file.write(bytes) && file.commit();
    if (error)
        *error = file.errorString();
    return written;
}

bool CSafeSaveFile::copy(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    CSafeSaveFile out(target);
    bool copied = false;
    if (!in.open(QIODevice::ReadOnly)) {
        out.m_error = in.errorString();
    } else if (out.open()) {
        for (;;) {
            const QByteArray piece = in.read(csafesavefile::kCopyPiece);
            if (in.error() != QFileDevice::NoError) {
                out.fail(in.errorString());
                break;
            }
            if (piece.isEmpty()) {
                copied = out.commit();
                break;
            }
            if (!out.write(piece))
                break;
        }
    }
    if (error)
        *error = out.errorString();
    return copied;
}
