// A program for the exit and change-of-user tests. It starts as the program
// does (single-instance guard, registries, program folder, main window) on
// the folder named by CORVEXA_PROBE_DIR, with a guard under the keys
// CORVEXA_PROBE_KEY + "Seq" / "Lock%1", so that tests never meet the real
// program's guard. What it sees goes to <folder>/probe.log, one line each.
//
//   exitprobe exit|close|window yes|cancel modified|clean
//       renames wall 1 "Lobby", zooms the wall view to 130 and gives every
//       wall a margin of 7 (the project then counts as modified, unless
//       clean), and leaves through the exit
//       variant, the question answered with Yes or Cancel; after Cancel it
//       notes "stayed visible=<0|1>" and ends with code 3.
//   exitprobe changeuser <answers> modified|clean
//       starts a decoder (a sleep registered as this program's decoder) and
//       notes "decoder <pid>", then changes the user; notes "ended" once its
//       event loop has returned. When it is still running 3 s later it notes
//       "stayed decoder=<running 0|1>" and ends with code 3.
//   exitprobe            (as the change of user starts it)
//       notes "refused" when the guard is held, otherwise shows the login and
//       notes "login <pid> visible=<0|1>"; ends by itself after a minute.

#include "app/cdecoderprocesses.h"
#include "app/cdlginputormessage.h"
#include "app/cinstanceguard.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/programexit.h"
#include "app/startup.h"
#include "mainwindow/widget.h"
#include "users/cdlglogin.h"
#include "wall/carrangeview.h"

#include "helperprocess.h"
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTimer>

#include <memory>

static void initResources()
{
    Q_INIT_RESOURCE(corvexa);
}

namespace {

QString g_logPath;

void note(const QString &line)
{
    QFile log(g_logPath);
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((line + QLatin1Char('\n')).toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window stays hidden here: a closed message box must not end the program.
    app.setQuitOnLastWindowClosed(false);
    initResources();
    const QString folder = qEnvironmentVariable("CORVEXA_PROBE_DIR");
    const QString key = qEnvironmentVariable("CORVEXA_PROBE_KEY");
    if (folder.isEmpty() || key.isEmpty())
        return 2;
    g_logPath = folder + QStringLiteral("/probe.log");

    CInstanceGuard guard(key + QStringLiteral("Seq"), key + QStringLiteral("Lock%1"));
    if (!guard.runSequenceGuard() || !guard.takeInstanceLock()) {
        note(QStringLiteral("refused"));
        return 4;
    }
    ProgramExit::setInstanceGuard(&guard);
    createGlobalManagers();
    initProjectPath(guard.instanceSeq(), folder);

    auto widget = std::make_unique<Widget>();
    g_pWidget = widget.get();
    Widget &w = *widget;

    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        CDlgLogin login;
        login.show();
        note(QStringLiteral("login %1 visible=%2").arg(QCoreApplication::applicationPid()).arg(login.isVisible()));
        QTimer::singleShot(60000, &app, &QCoreApplication::quit);
        const int code = app.exec();
        g_pWidget = nullptr;
        return code;
    }

    const QString variant = args.value(0);
    const QStringList answers = args.value(1).split(QLatin1Char(','));
    const bool modified = args.contains(QStringLiteral("modified"));

    w.findChild<QAbstractButton *>(QStringLiteral("screenWall1Button"))->setText(QStringLiteral("Lobby"));
    w.showWallView();
    w.getJointView()->setZoomSliderValue(130);
    const int margins[Widget::kWallCount] = {7, 7, 7, 7, 7};
    w.setWallMargins(margins);
    if (!modified)
        g_pProjectModified->clear();

    // Answers each box once, in turn.
    QTimer answering;
    QWidget *answered = nullptr;
    int next = 0;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        // The message boxes only (the save's progress is modal too).
        if (!qobject_cast<CDlgInputOrMessage *>(box) || !box->isVisible() || box == answered)
            return;
        answered = box;
        const bool yes = answers.value(qMin(next++, answers.size() - 1)) == QLatin1String("yes");
        ModalAnswerer::clickObject(yes ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"))(box);
    });
    answering.start(10);

    if (variant == QLatin1String("changeuser")) {
        HelperProcess decoder;
        decoder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        if (!decoder.waitForStarted())
            return 5;
        CDecoderProcesses::add(decoder.processId());
        note(QStringLiteral("decoder %1").arg(decoder.processId()));
        QTimer::singleShot(0, &w, [&w, &app, &decoder] {
            w.findChild<QAbstractButton *>(QStringLiteral("changeUser"))->click();
            // A quit ends the loop before this comes.
            QTimer::singleShot(3000, &app, [&app, &decoder] {
                note(QStringLiteral("stayed decoder=%1").arg(decoder.state() == QProcess::Running));
                app.exit(3);
            });
        });
        const int code = app.exec();
        note(QStringLiteral("ended"));
        decoder.waitForFinished(2000);
        g_pWidget = nullptr;
        return code;
    }

    QTimer::singleShot(0, &w, [&w, &app, variant] {
        if (variant == QLatin1String("window")) {
            w.show();
            w.close();
        } else {
            const char *button = variant == QLatin1String("close") ? "btnClose" : "exitButton";
            w.findChild<QAbstractButton *>(QLatin1String(button))->click();
        }
        note(QStringLiteral("stayed visible=%1").arg(w.isVisible()));
        app.exit(3);
    });
    const int code = app.exec();
    g_pWidget = nullptr;
    return code;
}
