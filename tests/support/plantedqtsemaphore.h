#pragma once
// A System V semaphore at value 0 standing on the key file through which Qt's
// keyed shared memory and system semaphores would lock the given key: what a
// race between one process removing such a semaphore and another opening it
// leaves behind, outliving every process. Anything that still locked through
// Qt's keyed classes would wait on it for good. Removed again (with its key
// file) when the object goes.

#include <QString>

class PlantedQtSemaphore
{
public:
    explicit PlantedQtSemaphore(const QString &key);
    ~PlantedQtSemaphore();

    PlantedQtSemaphore(const PlantedQtSemaphore &) = delete;
    PlantedQtSemaphore &operator=(const PlantedQtSemaphore &) = delete;

    bool isPlanted() const { return m_id >= 0; }
    // The key file in the temporary folder, as Qt names it for key.
    static QString keyFileFor(const QString &key);
    QString errorString() const { return m_error; }

private:
    QString m_keyFile;
    int m_id = -1;
    bool m_madeKeyFile = false;
    QString m_error;
};
