/*
 * Drives the export as a single state machine. start prepares a CSafeSaveFile holding the target's
 * former content and arms the single-shot timeout. append writes each read and searches it,
 * together with the saved tail, for the end marker; finding it commits the file. A write failure,
 * timeout or lost link goes through fail, which drops the file uncommitted. Every end except a
 * drop by a new start emits si_exportEnded. Warnings are shown later from the event loop.
 */
#include "link/cdevicestatusexport.h"

#include "app/cdlginputormessage.h"
#include "app/csafesavefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QtDebug>

const QByteArray CDeviceStatusExport::kEndMarker = QByteArrayLiteral("<ZELKARO");

CDeviceStatusExport::CDeviceStatusExport()
    : m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, &CDeviceStatusExport::sl_timeOut);
}

CDeviceStatusExport::~CDeviceStatusExport() = default;

CDeviceStatusExport *CDeviceStatusExport::instance()
{
    // The static local is initialised once. Moving the object to the application's thread makes
    // its timer and deferred warnings run there; with no application yet, it stays on the creating
    // thread.
    static CDeviceStatusExport *exporter = [] {
        auto *e = new CDeviceStatusExport;
        if (QCoreApplication *app = QCoreApplication::instance())
            e->moveToThread(app->thread());
        return e;
    }();
    return exporter;
}

bool CDeviceStatusExport::start(const QString &path)
{
    // A drop here emits no si_exportEnded and shows no warning.
    if (m_exporting) {
        // Dropped quietly: the operator has just asked for a new export.
        m_timeout->stop();
        m_file.reset();
        m_exporting = false;
    }
    m_path = path;
    m_tail.clear();

    // The former content stays ahead of the new bytes.
    QByteArray former;
    // An empty path fails at once, before any file is opened.
    bool prepared = !path.isEmpty();
    if (prepared && QFile::exists(path)) {
        QFile old(path);
        prepared = old.open(QIODevice::ReadOnly);
        if (prepared)
            former = old.readAll();
        // This error check after readAll catches a read that failed partway.
        prepared = prepared && old.error() == QFileDevice::NoError;
    }
    // The file is made even when preparation has already failed, so the warning can print its
    // errorString.
    auto file = std::make_unique<CSafeSaveFile>(path);
    if (prepared)
        prepared = file->open();
    if (prepared && !former.isEmpty())
        prepared = file->write(former);
    if (!prepared) {
        qWarning() << "-- device status export: cannot write" << path << file->errorString() << "--";
        showWarningLater(tr("Cannot write the export file %1.").arg(path));
        return false;
    }

    m_file = std::move(file);
    m_exporting = true;
    // The timeout counts from start, not from the last read, so a steady stream without the marker
    // still fails after kTimeoutMs.
    m_timeout->start(kTimeoutMs);
    return true;
}

bool CDeviceStatusExport::isExporting() const
{
    return m_exporting;
}

QString CDeviceStatusExport::fileName() const
{
    return m_path;
}

CDeviceStatusExport::Outcome CDeviceStatusExport::append(const QByteArray &bytes)
{
    if (!m_exporting)
        return Outcome::Failed;
    // Each read is written before the marker search, so the read carrying the marker goes into the
    // file whole, including any bytes after the marker.
    if (!m_file->write(bytes)) {
        fail(tr("Export failed: the file %1 could not be written.").arg(m_path));
        return Outcome::Failed;
    }

    // The marker may begin in the previous read: look at its last bytes too.
    const QByteArray seen = m_tail + bytes;
    if (!seen.contains(kEndMarker)) {
        // Only kEndMarker.size() - 1 = 7 bytes are kept, since a complete marker would already
        // have been found. For example, a read ending "<ZELK" followed by one starting "ARO" gives
        // seen containing the marker.
        m_tail = seen.right(kEndMarker.size() - 1);
        return Outcome::Collecting;
    }

    m_timeout->stop();
    const bool committed = m_file->commit();
    if (!committed)
        qWarning() << "-- device status export: not written" << m_path << m_file->errorString() << "--";
    m_file.reset();
    // m_exporting is cleared before finish, so slots on si_exportEnded already see the mode as
    // ended.
    m_exporting = false;
    if (!committed) {
        showWarningLater(tr("Export failed: the file %1 could not be written.").arg(m_path));
        finish(false);
        return Outcome::Failed;
    }
    finish(true);
    return Outcome::Finished;
}

void CDeviceStatusExport::linkLost()
{
    if (m_exporting)
        fail(tr("Export failed: the link to the device was lost."));
}

void CDeviceStatusExport::sl_timeOut()
{
    if (m_exporting)
        fail(tr("Export failed: the device did not identify itself within %1 seconds.")
                 .arg(kTimeoutMs / 1000));
}

void CDeviceStatusExport::fail(const QString &message)
{
    m_timeout->stop();
    // Without a commit the target file keeps its former content.
    m_file.reset();
    m_exporting = false;
    showWarningLater(message);
    finish(false);
}

void CDeviceStatusExport::finish(bool succeeded)
{
    emit si_exportEnded(succeeded);
}

void CDeviceStatusExport::showWarningLater(const QString &message)
{
    // The message is captured by value because the box runs after this call has returned.
    QTimer::singleShot(0, this, [message] {
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"), message, QString());
        box.exec();
    });
}
