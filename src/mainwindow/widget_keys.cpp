// Help and the window's own keys: F1 opens the help document, Control+S
// saves as the Save button does. Full screen and the poll keys are handled
// with the frame's keys (widget.cpp).

#include "mainwindow/widget.h"

#include "app/cdlginputormessage.h"
#include "app/globals.h"
#include "mainwindow/helpdocument.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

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
    const HelpDocument::Restore restored = HelpDocument::restore(g_strAppDir);
    QString problem;
    if (restored != HelpDocument::Restore::Ready)
        problem = tr("File open failed, please confirm whether there is help documentation!");
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(g_strAppDir + HelpDocument::kRestoredName)))
        problem = tr("File open failed, please make sure the installation PDF reader!");
    if (problem.isEmpty())
        return;
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"), problem, QString(), this);
    box.exec();
}
