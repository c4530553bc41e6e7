/*
 * Answers the program's dialogs by polling rather than blocking. MessageCatcher checks the
 * top-level widgets every 5 ms for visible CDlgInputOrMessage boxes, records their label texts and
 * title, and clicks OK or Cancel on each. answerFileDialog arms a self-deleting timer that answers
 * the next modal QFileDialog. fileBytes reads a whole file, and setReadOnly toggles the write
 * permission or, under root, the immutable attribute.
 */
#include "helper_projectfiles.h"
#include "helperprocess.h"

#include "app/cdlginputormessage.h"

#include "filedialoganswer.h"
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>

#include <unistd.h>

MessageCatcher::MessageCatcher(QStringList answers, QObject *parent)
    : QObject(parent), m_answers(std::move(answers))
{
    // The timer also fires inside the event loop a modal box starts, so a box is answered while
    // the code that opened it still waits in exec.
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &MessageCatcher::poll);
    m_timer.start();
}

void MessageCatcher::poll()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *box = qobject_cast<CDlgInputOrMessage *>(w);
        if (!box || !box->isVisible())
            continue;
        m_texts << ModalAnswerer::labelTexts(box);
        const auto *title = box->findChild<QLabel *>(QStringLiteral("labelTitle"));
        m_lastTitle = title ? title->text().trimmed() : QString();
        // The answer is picked by the box's index. With answers {"no"}, the first box gets Cancel;
        // the second lies past the list, defaults to "yes" and gets OK.
        const bool yes = m_answers.value(m_texts.size() - 1, QStringLiteral("yes")) == QLatin1String("yes");
        if (auto *button = box->findChild<QAbstractButton *>(yes ? QStringLiteral("btnOK")
                                                                 : QStringLiteral("btnCancel")))
            button->click();
        else
            box->reject();
    }
}

void answerFileDialog(const QString &path, QString *directory)
{
    // One shot per call: polls until a file dialog is the active modal widget.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // The timer is the lambda's context, so deleting the timer also disconnects the lambda.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, directory] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        // The folder is read before the dialog is answered, so it is the one the dialog opened in.
        if (directory)
            *directory = dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        FileDialogAnswer::chooseOrFail(dialog, path);
    });
    timer->start();
    // An answer nobody asked for within five seconds is dropped.
    QTimer::singleShot(5000, timer, [timer] {
        timer->stop();
        timer->deleteLater();
    });
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool setReadOnly(const QString &path, bool readOnly)
{
    // Without root, clearing the owner's write bits is enough. Root ignores them, so the immutable
    // attribute is set through chattr instead, and success means chattr exited with 0.
    if (geteuid() != 0) {
        const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteUser;
        const QFile::Permissions now = QFile::permissions(path);
        return QFile::setPermissions(path, readOnly ? now & ~writable : now | writable);
    }
    // Root writes through any permission bits.
    return HelperProcess::execute(QStringLiteral("chattr"),
                             {readOnly ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}
