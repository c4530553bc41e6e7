// Help and the window's own keys: F1 opens the help document, Control+S
// saves as the Save button does. Full screen and the poll keys are handled
// with the frame's keys (widget.cpp).

#include "mainwindow/widget.h"

#include "app/cdlginputormessage.h"
#include "app/globals.h"
#include "mainwindow/helpdocument.h"

#include <QKeyEvent>

void Widget::handleShortcutKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        on_helpButton_clicked();
        event->accept();
    } else if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        on_saveProjectButton_clicked();
    }
}

void Widget::on_helpButton_clicked()
{
    const auto warn = [this](const QString &problem) {
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"), problem, QString(), this);
        box.exec();
    };
    if (HelpDocument::restore(g_strAppDir) != HelpDocument::Restore::Ready) {
        warn(tr("File open failed, please confirm whether there is help documentation!"));
        return;
    }
    // The desktop may tell only after a while that it has no viewer.
    HelpDocument::openInViewer(g_strAppDir + HelpDocument::kRestoredName, this, [this, warn] {
        warn(tr("File open failed, please make sure the installation PDF reader!"));
    });
}
