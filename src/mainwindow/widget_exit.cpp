// Leaving the program: the three exits (the ribbon's Exit, the title bar's
// close button, a close request of the window system) and the change of
// user, which restarts the program at its login.
//
// Every exit writes the camera lists, the wall names and a modified project
// before the process ends at once. A save that fails is not passed over: the
// operator is told and chooses to leave anyway or to stay (one question, the
// project's when both failed).

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/cdlginputormessage.h"
#include "app/programexit.h"
#include "app/programstart.h"
#include "preview/cvideopreviewwidget.h"

#include <QCloseEvent>
#include <QCoreApplication>

void Widget::on_exitButton_clicked()
{
    exitProgram();
}

void Widget::on_btnClose_clicked()
{
    exitProgram();
}

// Cancel keeps the window open.
void Widget::closeEvent(QCloseEvent *event)
{
    event->ignore();
    exitProgram();
}

bool Widget::exitProgram()
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("Quit"), tr("Sure you want to exit the software?"),
                           QString(), this);
    if (box.exec() != 0)
        return false;
    const bool camerasSaved = saveCameraChannelFiles();
    ui->videoPreviewWidget->stopIdleVideos();
    writeWallNames();
    const bool projectSaved = saveModifiedProject();
    if (!leaveAfterSaves(projectSaved, camerasSaved,
                         tr("The project was not saved completely. Exit anyway? "
                            "The changes that were not saved will be lost."),
                         tr("The camera lists were not saved completely. Exit anyway? "
                            "The changes that were not saved will be lost.")))
        return false;
    ProgramExit::endNow(0);
}

bool Widget::leaveAfterSaves(bool projectSaved, bool camerasSaved, const QString &projectQuestion,
                             const QString &camerasQuestion)
{
    if (projectSaved && camerasSaved)
        return true;
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("Warning"),
                           projectSaved ? camerasQuestion : projectQuestion, QString(), this);
    return box.exec() == 0;
}

// The new instance must find the single-instance guard free, so it is let
// go before that instance starts. The decoders end only once the operator
// has decided to leave, so staying keeps the preview running.
void Widget::on_changeUser_clicked()
{
    const bool saved = saveModifiedProject();
    const bool camerasSaved = saveCameraChannelFiles();
    if (!leaveAfterSaves(saved, camerasSaved,
                         tr("The project was not saved completely. Change the user anyway? "
                            "The changes that were not saved will be lost."),
                         tr("The camera lists were not saved completely. Change the user anyway? "
                            "The changes that were not saved will be lost.")))
        return;
    killDecoderProcess();
    ProgramExit::releaseInstanceGuard();
    if (!ProgramExit::startNewInstance()) {
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Error"),
                               tr("The program could not be started again for the next user; "
                                  "please start it yourself."),
                               QString(), this);
        box.exec();
    }
    QCoreApplication::quit();
}
