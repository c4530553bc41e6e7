// The main window's command monitor and what feeds it: command echoes raised
// on any thread are shown on the GUI thread, received chunks of the link
// layer reach the receive view, and the monitor opens modally and closes
// with its close button.

#include "mainwindow/widget.h"

#include "link/cbasehost.h"
#include "link/cdlgcommandmonitor.h"
#include "link/clinknotifier.h"
#include "protocol/ccodecnotifier.h"

#include "modalanswerer.h"

#include <QLineEdit>
#include <QThread>
#include <QtTest>

class TestCommandMonitorFeed : public QObject
{
    Q_OBJECT

private slots:
    void echoFromAnotherThreadShownOnGuiThread();
    void echoOfABuilderOnTheGuiThread();
    void receivedChunksReachTheMonitor();
    void commandMonitorOpensModally();
};

void TestCommandMonitorFeed::echoFromAnotherThreadShownOnGuiThread()
{
    Widget w;
    auto *lastSent = w.commandMonitor()->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QVERIFY(lastSent);
    bool shownOnGuiThread = false;
    connect(lastSent, &QLineEdit::textChanged, lastSent, [&] {
        shownOnGuiThread = QThread::currentThread() == qApp->thread();
    }, Qt::DirectConnection);

    // As the reply-analysis thread does when it sends a correction.
    QThread *worker = QThread::create([] {
        emit CCodecNotifier::instance()->si_setMonitorSendCommand(QStringLiteral("<#VIR1,16,18>"));
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;

    QTRY_COMPARE(w.commandMonitor()->lastSentCommand(), QStringLiteral("<#VIR1,16,18>"));
    QVERIFY(shownOnGuiThread);
}

void TestCommandMonitorFeed::echoOfABuilderOnTheGuiThread()
{
    Widget w;
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
    g_pBaseHost->sendQueryType();   // no link: built and echoed, not written
    QCOMPARE(w.commandMonitor()->lastSentCommand(), QStringLiteral("/*Type;"));
    // The heartbeat is never echoed.
    g_pBaseHost->sendHeartBeat();
    QCOMPARE(w.commandMonitor()->lastSentCommand(), QStringLiteral("/*Type;"));
}

void TestCommandMonitorFeed::receivedChunksReachTheMonitor()
{
    Widget w;
    emit CLinkNotifier::instance()->si_showReceivedData(QByteArray("<HeartBeat>\r\nV:1->2;"));
    emit CLinkNotifier::instance()->si_showReceivedData(QByteArray());
    w.showReceivedData(QByteArray("<Set Succeed!>"));
    QCOMPARE(w.commandMonitor()->receivedText(), QStringLiteral("V:1->2;\n<Set Succeed!>"));
}

void TestCommandMonitorFeed::commandMonitorOpensModally()
{
    Widget w;
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnCloseDialog")));
    w.sl_CommandMonitor();
    QVERIFY(answerer.answered());
    QVERIFY(!w.commandMonitor()->isVisible());
}

QTEST_MAIN(TestCommandMonitorFeed)
#include "tst_commandmonitorfeed.moc"
