#include "filedialoganswer.h"

#include "modalanswerer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// The file view the dialog shows: the list, or the details.
QAbstractItemView *shownFileView(QFileDialog *dialog)
{
    for (const char *name : {"listView", "treeView"}) {
        auto *view = dialog->findChild<QAbstractItemView *>(QLatin1String(name));
        if (view && view->isVisible())
            return view;
    }
    return nullptr;
}

// Closes a modal window as Esc does, so that its exec() returns.
void closeModal(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

// Runs accept() on the dialog. A box the dialog opens over itself meanwhile
// (a file not found, a file to replace) runs its own event loop inside
// accept(): it is closed there, and its texts are returned.
QString acceptClosingBoxes(QFileDialog *dialog)
{
    QString boxTexts;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&boxTexts, dialog] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || box == dialog || !box->isVisible())
            return;
        boxTexts += ModalAnswerer::labelTexts(box).replace(QLatin1Char('\n'), QLatin1Char(' '));
        closeModal(box);
    });
    watch.start();
    static_cast<QDialog *>(dialog)->accept();   // QFileDialog's own is protected
    return boxTexts;
}

} // namespace

QString FileDialogAnswer::choose(QWidget *modal, const QString &path)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    if (!dialog) {
        if (!modal)
            return QStringLiteral("no dialog came to choose %1 in").arg(path);
        closeModal(modal);
        return QStringLiteral("a file dialog to choose %1 was awaited, a %2 came")
            .arg(path, QLatin1String(modal->metaObject()->className()));
    }
    auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!nameBox) {
        dialog->reject();
        return QStringLiteral("the file dialog to choose %1 in has no name box").arg(path);
    }

    // The file list takes the focus, as an operator's click in it does; where
    // it cannot (no view shown, the dialog not active), nothing keeps it.
    if (nameBox->hasFocus()) {
        if (QAbstractItemView *view = shownFileView(dialog))
            view->setFocus(Qt::MouseFocusReason);
        if (nameBox->hasFocus())
            nameBox->clearFocus();
    }
    dialog->selectFile(path);
    const QString name = QDir::isRelativePath(path) ? path : QFileInfo(path).fileName();
    if (nameBox->text() != name) {
        const QString fault = QStringLiteral("the file dialog's name box holds \"%1\" after choosing %2")
                                  .arg(nameBox->text(), path);
        dialog->reject();
        return fault;
    }

    const QString boxTexts = acceptClosingBoxes(dialog);
    if (dialog->isVisible()) {
        QString fault = QStringLiteral("the file dialog is still open after choosing %1 (name box \"%2\")")
                            .arg(path, nameBox->text());
        if (!boxTexts.isEmpty())
            fault += QStringLiteral("; it showed \"%1\"").arg(boxTexts);
        dialog->reject();
        return fault;
    }
    if (!boxTexts.isEmpty())
        return QStringLiteral("the file dialog showed \"%1\" on choosing %2").arg(boxTexts, path);
    return QString();
}

bool FileDialogAnswer::chooseOrFail(QWidget *dialog, const QString &path)
{
    const QString fault = choose(dialog, path);
    if (fault.isEmpty())
        return true;
    QTest::qFail(qPrintable(fault), __FILE__, __LINE__);
    return false;
}
