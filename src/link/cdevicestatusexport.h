#pragma once
// The device-status export: while it runs, every read of the TCP or serial
// client goes unchanged into the export file instead of to the command
// monitor and the reply-analysis thread. It ends with the read in which the
// device's identity reply begins ("<ZELKARO", also when the marker is split
// across two reads), and fails when the device does not send it within
// kTimeoutMs or the link goes down first.
//
// The file is written whole: it is prepared beside its target when the export
// starts (with the target's former content ahead of the new bytes) and only
// put in place when the identity reply has arrived, so a failed export leaves
// the previous file as it was.
//
// The main window's export action starts it (after the operator chose the
// file, before it sends the status queries); the clients feed it. Everything
// runs on the GUI thread.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class CSafeSaveFile;
class QTimer;

class CDeviceStatusExport : public QObject
{
    Q_OBJECT
public:
    // How long the export waits for the identity reply after it started.
    static constexpr int kTimeoutMs = 10000;
    // The beginning of the device's identity reply.
    static const QByteArray kEndMarker;

    enum class Outcome {
        Collecting,   // appended; the export goes on
        Finished,     // the identity reply arrived; the file is in place
        Failed        // the file could not be written; the operator was told
    };

    static CDeviceStatusExport *instance();
    ~CDeviceStatusExport() override;

    // Enters the export mode with path as its file. When the file cannot be
    // prepared (folder not writable, former content unreadable) the mode is
    // not entered, the operator is told and false is returned. An export
    // still running is dropped first (its file stays as it was).
    bool start(const QString &path);
    bool isExporting() const;
    // The file of the running or last export.
    QString fileName() const;

    // One read of a client while exporting, appended unchanged.
    Outcome append(const QByteArray &bytes);
    // The link went down: a running export ends as failed, with a message.
    void linkLost();

signals:
    // The export mode ended: true when the file was put in place.
    void si_exportEnded(bool succeeded);

private:
    CDeviceStatusExport();
    void sl_timeOut();
    // Leaves the mode without touching the target file and tells the operator.
    void fail(const QString &message);
    void finish(bool succeeded);
    // Shown from the event loop: a failure can be noticed inside a socket's
    // notification, where a modal box must not run.
    void showWarningLater(const QString &message);

    std::unique_ptr<CSafeSaveFile> m_file;
    QTimer *m_timeout = nullptr;
    QString m_path;
    // The last bytes of the reads so far, to find a marker split across reads.
    QByteArray m_tail;
    bool m_exporting = false;
};
