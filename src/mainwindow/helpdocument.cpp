#include "mainwindow/helpdocument.h"

#include "maintenance/cencrypt.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace HelpDocument {

Restore restore(const QString &folder)
{
    const QFileInfo restored(folder + kRestoredName);
    // A symbolic link is not the readable copy: whatever it leads to is
    // neither opened nor written, and the copy takes the link's place.
    if (restored.exists() && !restored.isSymLink())
        return Restore::Ready;
    const QString stored = folder + kStoredName;
    if (!QFileInfo::exists(stored))
        return Restore::NoDocument;
    // Written to a temporary file and renamed into place when complete.
    return rotateRightFileCopy(stored, restored.filePath(), CSafeSaveFile::Links::Replace)
               ? Restore::Ready
               : Restore::Failed;
}

void openInViewer(const QString &path, QObject *owner, const std::function<void()> &failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            failed();
        return;
    }
    // Where xdg-open runs the viewer itself, it ends when the viewer does:
    // the process may outlive owner, which then hears nothing of it, and a
    // viewer still open when the program ends stays open.
    auto *process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Removed when done, also where owner is gone by then.
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, owner, [failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failed();
    });
    // A viewer that has run this long has shown the guide: its failure
    // later (a crash, a kill) is not a guide that no viewer opens. The time
    // counts from the start of xdg-open, not from the request to start it,
    // which a busy machine may take a while to carry out.
    auto running = std::make_shared<QElapsedTimer>();
    QObject::connect(process, &QProcess::started, owner, [running] { running->start(); });
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), owner,
                     [failed, running](int code, QProcess::ExitStatus status) {
                         const bool settled = running->isValid() && running->elapsed() >= kViewerSettledMs;
                         if ((status != QProcess::NormalExit || code != 0) && !settled)
                             failed();
                     });
    process->start(opener, {path});
}

} // namespace HelpDocument
