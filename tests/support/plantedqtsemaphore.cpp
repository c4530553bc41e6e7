/*
 * Plants a System V semaphore for a key: the constructor gets the key file from keyFileFor,
 * creates it only where none stands, turns its path into an IPC key with ftok, then makes or opens
 * a one-member set and sets it to 0. The destructor removes the set only where one was obtained,
 * and the key file only where it made that file.
 */
#include "plantedqtsemaphore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/ipc.h>
#include <sys/sem.h>

namespace {
namespace plantedqtsemaphore {

// The argument semctl takes for SETVAL; the caller declares it.
union SemaphoreArgument {
    // SETVAL reads only val; the other members exist because semctl takes the whole union.
    int val;
    struct semid_ds *buf;
    unsigned short *array;
};

} // namespace plantedqtsemaphore
} // namespace

QString PlantedQtSemaphore::keyFileFor(const QString &key)
{
    // Qt keeps the key's ASCII letters and appends the SHA-1 of the whole key.
    QString name = QStringLiteral("qipc_systemsem_");
    // For key "cam-1" the name becomes "qipc_systemsem_cam" followed by the 40 hex digits of the
    // key's SHA-1.
    for (const QChar c : key) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            name += c;
    }
    name += QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    return QDir::tempPath() + QLatin1Char('/') + name;
}

PlantedQtSemaphore::PlantedQtSemaphore(const QString &key) : m_keyFile(keyFileFor(key))
{
    // A key file that already stands is used as it is and kept at destruction, since m_madeKeyFile
    // stays false.
    if (!QFileInfo::exists(m_keyFile)) {
        QFile file(m_keyFile);
        if (!file.open(QIODevice::WriteOnly)) {
            m_error = file.errorString();
            return;
        }
        m_madeKeyFile = true;
    }
    // ftok builds the key from the file's device and inode, so the file must exist first.
    const key_t ipcKey = ftok(QFile::encodeName(m_keyFile).constData(), 'Q');
    if (ipcKey == -1) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // IPC_CREAT also opens a set already at that key, and SETVAL then forces its value to 0 either
    // way.
    m_id = semget(ipcKey, 1, 0600 | IPC_CREAT);
    plantedqtsemaphore::SemaphoreArgument zero = {};
    zero.val = 0;
    // On failure m_id returns to -1, so isPlanted() is false and the destructor removes no set.
    if (m_id < 0 || semctl(m_id, 0, SETVAL, zero) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        m_id = -1;
    }
}

PlantedQtSemaphore::~PlantedQtSemaphore()
{
    if (m_id >= 0)
        semctl(m_id, 0, IPC_RMID);
    if (m_madeKeyFile)
        QFile::remove(m_keyFile);
}
