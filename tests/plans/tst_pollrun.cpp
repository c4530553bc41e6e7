// The poll run against a loopback device: the refused starts, the timed
// run's order and spacing, the slide keys, a stop pressed while a large
// recall paces its commands, and a matrix poll asked for during a splice
// poll.

#include "helper_poll.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "devicepeer.h"
#include "mainwindow/widget.h"
#include "modalanswerer.h"
#include "plans/cdlgpoll.h"
#include "plans/ctreewidgetjointplan.h"
#include "plans/ctreewidgetplan.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QtTest>

class TestPollRun : public QObject
{
    Q_OBJECT
private slots:
    void refusedStartsStayIdle_data();
    void refusedStartsStayIdle();
    void timedRunOrderAndSpacing();
    void slideKeys_data();
    void slideKeys();
    void slideClicks();
    void stopDuringPacedRecall();
    void previewModeAsksForSendCode_data();
    void previewModeAsksForSendCode();
    void treeRefusesDuringRun();
    void spliceSlideStepAndStop();
    void matrixPollDuringSplicePoll_data();
    void matrixPollDuringSplicePoll();
};

namespace {

QString buttonText(const PollFixture &f)
{
    return f.dialog().findChild<QAbstractButton *>(QStringLiteral("m_pBtnBeginOrStop"))->text();
}

} // namespace

void TestPollRun::refusedStartsStayIdle_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("ticked");
    QTest::addColumn<QString>("text");
    QTest::newRow("no link") << false << 2
                             << "Device is not connected, cannot polled, please connect device.";
    QTest::newRow("one plan") << true << 1
                              << "Please select a need round tour plan!In the state options selected wheel box "
                                 "said tour plan.\nChoose plan number must be greater than 1!";
    QTest::newRow("no plan") << true << 0
                             << "Choose plan number must be greater than 1!";
}

void TestPollRun::refusedStartsStayIdle()
{
    QFETCH(bool, connected);
    QFETCH(int, ticked);
    QFETCH(QString, text);
    PollFixture f;
    QVERIFY(f.isReady());
    for (int i = 0; i < 3; ++i)
        f.addMatrixPlan(QStringLiteral("P%1").arg(i), i + 1, 3, i < ticked, 5);
    f.openPoll(CDlgPoll::MatrixPlans);
    g_bConnected = connected;
    f.peer().clearReceived();
    ModalAnswerer answerer;
    QRect boxArea;
    answerer.answerWith([&boxArea](QWidget *box) {
        boxArea = box->geometry();
        ModalAnswerer::clickObject(QStringLiteral("btnOK"))(box);
    });
    f.clickStartStop();
    QVERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(text));
    QVERIFY(answerer.seenText().contains(connected ? QStringLiteral("Information") : QStringLiteral("Warning")));
    // At the dialog's first opening the box opens over its middle (as far
    // across as the screen, here narrower than some boxes, lets it).
    const QRect dialogArea = f.dialog().geometry();
    QVERIFY2(boxArea.contains(dialogArea.center()) && qAbs(boxArea.center().y() - dialogArea.center().y()) <= 1,
             qPrintable(QStringLiteral("box %1,%2 %3x%4 over the dialog at %5,%6 %7x%8")
                            .arg(boxArea.x()).arg(boxArea.y()).arg(boxArea.width()).arg(boxArea.height())
                            .arg(dialogArea.x()).arg(dialogArea.y()).arg(dialogArea.width())
                            .arg(dialogArea.height())));
    QVERIFY(!f.dialog().isPolling());
    QCOMPARE(buttonText(f), QStringLiteral("Start"));
    DevicePeer::pump(2500);
    QCOMPARE(f.peer().received(), QByteArray());
}

// Plans A (input 1) and C (input 3) are ticked, B between them is not.
void TestPollRun::timedRunOrderAndSpacing()
{
    PollFixture f;
    QVERIFY(f.isReady());
    f.addMatrixPlan(QStringLiteral("A"), 1, 3, true, 6);
    f.addMatrixPlan(QStringLiteral("B"), 2, 3, false, 6);
    f.addMatrixPlan(QStringLiteral("C"), 3, 3, true, 6);
    f.openPoll(CDlgPoll::MatrixPlans);
    QCOMPARE(f.cycleBox(0)->value(), 6);
    f.peer().clearReceived();
    // Times are the program's own: when it built each command.
    const EchoRecorder echo;
    const qint64 startMs = echo.clock.elapsed();
    f.clickStartStop();
    QVERIFY(f.dialog().isPolling());
    QCOMPARE(buttonText(f), QStringLiteral("Stop"));
    QVERIFY(!f.table().isEnabled());
    QVERIFY(!f.box("m_pChkBxSlide")->isEnabled());

    // Escape and Return do not end the dialog during a run.
    QTest::keyClick(&f.dialog(), Qt::Key_Escape);
    QTest::keyClick(&f.dialog(), Qt::Key_Return);
    QVERIFY(f.dialog().isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(recallsOf(f.peer()).size() >= 3, 40000);
    const QList<Recall> received = recallsOf(f.peer());
    QCOMPARE(received.at(0).bytes, switchV(1, 1, 3));
    QCOMPARE(received.at(1).bytes, switchV(3, 1, 3));
    QCOMPARE(received.at(2).bytes, switchV(1, 1, 3));
    const QList<Recall> recalls = recallsOf(echo);
    QVERIFY(recalls.size() >= 3);
    QCOMPARE(recalls.at(0).bytes, switchV(1, 1, 3));
    QCOMPARE(recalls.at(1).bytes, switchV(3, 1, 3));
    QCOMPARE(recalls.at(2).bytes, switchV(1, 1, 3));
    // The first step comes 2 s after the start; a first step that waited a
    // whole cycle (6 s) must fail, so its bound stays below one cycle.
    const qint64 firstStepMs = recalls.at(0).firstMs - startMs;
    QVERIFY2(firstStepMs >= 2000 && firstStepMs < 5000, qPrintable(QString::number(firstStepMs)));
    for (int i = 1; i < 3; ++i) {
        const qint64 gap = recalls.at(i).firstMs - recalls.at(i - 1).lastMs;
        QVERIFY2(gap >= 6000 && gap < 11000, qPrintable(QString::number(gap)));
    }

    // The stop gives the plan shown last its normal look back, here C.
    QTRY_VERIFY_WITH_TIMEOUT(recallsOf(f.peer()).size() >= 4, 20000);
    QTreeWidgetItem *shown = CDlgPoll::findMatrixPlanItem(QStringLiteral("C"));
    QCOMPARE(shown->font(0).weight(), int(QFont::Bold));
    f.clickStartStop();
    QVERIFY(!f.dialog().isPolling());
    QCOMPARE(buttonText(f), QStringLiteral("Start"));
    QVERIFY(f.table().isEnabled());
    QVERIFY(f.statusBox(0)->isEnabled());
    QCOMPARE(shown->foreground(0).color(), QColor(Qt::black));
    QCOMPARE(shown->font(0).weight(), int(QFont::Normal));
    f.peer().clearReceived();
    DevicePeer::pump(6500);
    QCOMPARE(f.peer().received(), QByteArray());
}

void TestPollRun::slideKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("inputs");   // the plans recalled, by their input
    QTest::newRow("Space, then Down") << QList<int>{Qt::Key_Space, Qt::Key_Down} << QList<int>{1, 2};
    QTest::newRow("Left from the start shows the last")
        << QList<int>{Qt::Key_Left} << QList<int>{3};
    QTest::newRow("Right past the last wraps")
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << QList<int>{1, 2, 3, 1};
    QTest::newRow("Up steps back") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << QList<int>{1, 2, 1};
    QTest::newRow("other keys do nothing") << QList<int>{Qt::Key_A, Qt::Key_Escape} << QList<int>{};
}

void TestPollRun::slideKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, inputs);
    PollFixture f(true);
    QVERIFY(f.isReady());
    for (int i = 1; i <= 3; ++i)
        f.addMatrixPlan(QStringLiteral("P%1").arg(i), i, 3, true, 5);
    f.openPoll(CDlgPoll::MatrixPlans);
    f.clickStartStop();
    QVERIFY(f.dialog().isPolling());
    QVERIFY(f.table().isEnabled());
    DevicePeer::pump(2500);
    QCOMPARE(f.peer().received(), QByteArray());   // no timer in slide mode
    QByteArray expected;
    for (int key : keys) {
        QTest::keyClick(&f.dialog(), Qt::Key(key));
        DevicePeer::pump(100);
    }
    for (int input : inputs)
        expected += switchV(input, 1, 3);
    QTRY_COMPARE(f.peer().received(), expected);
    QVERIFY(f.dialog().isVisible());
}

// A double click recalls its row at once and the click that follows is
// ignored; a click picks the plan the next step shows; rows that were not
// ticked at the start take no clicks.
void TestPollRun::slideClicks()
{
    PollFixture f(true);
    QVERIFY(f.isReady());
    f.addMatrixPlan(QStringLiteral("P1"), 1, 3, true, 5);
    f.addMatrixPlan(QStringLiteral("P2"), 2, 3, true, 5);
    f.addMatrixPlan(QStringLiteral("Off"), 4, 3, false, 5);
    f.addMatrixPlan(QStringLiteral("P3"), 3, 3, true, 5);
    f.openPoll(CDlgPoll::MatrixPlans);
    f.clickStartStop();
    QVERIFY(f.dialog().isPolling());

    f.doubleClickCell(1, CDlgPoll::NameColumn);
    QTRY_COMPARE(f.peer().received(), switchV(2, 1, 3));
    // The click the double click ends with is not taken as a choice: the
    // next step shows the plan after the one just chosen.
    f.peer().clearReceived();
    QTest::keyClick(&f.dialog(), Qt::Key_Space);
    QTRY_COMPARE(f.peer().received(), switchV(3, 1, 3));

    f.clickCell(0, CDlgPoll::NameColumn);   // P1 comes next
    f.clickCell(2, CDlgPoll::NameColumn);   // not ticked: nothing
    f.doubleClickCell(2, CDlgPoll::NameColumn);
    f.peer().clearReceived();
    QTest::keyClick(&f.dialog(), Qt::Key_Space);
    QTRY_COMPARE(f.peer().received(), switchV(1, 1, 3));
    // The table keeps its keys from the operator during a run.
    f.peer().clearReceived();
    QTest::keyClick(f.table().viewport(), Qt::Key_Down);
    QTRY_COMPARE(f.peer().received(), switchV(2, 1, 3));
}

// Stop is handled inside the waits between the switch commands of a
// 288-output recall: the recall finishes, and nothing follows it.
void TestPollRun::stopDuringPacedRecall()
{
    PollFixture f;
    QVERIFY(f.isReady());
    g_pAppStatus->portLimit = 289;
    f.addMatrixPlan(QStringLiteral("Big A"), 1, 288, true, 5);
    f.addMatrixPlan(QStringLiteral("Big B"), 2, 288, true, 5);
    f.openPoll(CDlgPoll::MatrixPlans);
    // The stop is pressed as soon as the first commands are in, from inside
    // the recall's waits (the peer takes its bytes in the same event loop).
    bool stoppedEarly = false;
    QMetaObject::Connection stopper = QObject::connect(&f.peer(), &DevicePeer::bytesArrived, [&] {
        QObject::disconnect(stopper);
        stoppedEarly = !f.peer().received().contains(switchV(1, 286, 288));
        f.clickStartStop();
    });
    f.clickStartStop();
    QVERIFY(f.dialog().isPolling());
    QTRY_VERIFY_WITH_TIMEOUT(!f.dialog().isPolling(), 5000);
    QVERIFY(stoppedEarly);
    QVERIFY(f.peer().waitForText(switchV(1, 286, 288), 10000));
    const QByteArray recall = f.peer().received();
    DevicePeer::pump(7000);
    QCOMPARE(f.peer().received().size(), recall.size());
    QVERIFY(recall.endsWith(switchV(1, 286, 288)));
}

void TestPollRun::previewModeAsksForSendCode_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("sendCode");
    QTest::newRow("Yes: no pre-switch commands") << true << false;
    QTest::newRow("Cancel: the box is switched on") << false << true;
}

// In plan preview mode without the send box, the start asks; the run
// starts either way.
void TestPollRun::previewModeAsksForSendCode()
{
    QFETCH(bool, yes);
    QFETCH(bool, sendCode);
    PollFixture f(true);
    QVERIFY(f.isReady());
    f.addMatrixPlan(QStringLiteral("A"), 1, 3, true);
    f.addMatrixPlan(QStringLiteral("B"), 2, 3, true);
    g_pAppStatus->planPreviewMode = true;
    f.openPoll(CDlgPoll::MatrixPlans);
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(yes ? QStringLiteral("btnOK") : QStringLiteral("btnCancel")));
    f.clickStartStop();
    QVERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QStringLiteral("Do not open pre-cut sending options")));
    QVERIFY(f.dialog().isPolling());
    QCOMPARE(f.box("m_pChkBxSendCode")->isChecked(), sendCode);
    QCOMPARE(g_pAppStatus->pollSendCode, sendCode);
    QCOMPARE(f.folder().readConfig(QStringLiteral("PlanPoll/IsSendCOde"), false).toBool(), sendCode);
    QVERIFY(!f.box("m_pChkBxSendCode")->isEnabled());
}

// The plan tree asks the running poll before it deletes a plan.
void TestPollRun::treeRefusesDuringRun()
{
    PollFixture f(true);
    QVERIFY(f.isReady());
    f.addMatrixPlan(QStringLiteral("A"), 1, 3, true);
    f.addMatrixPlan(QStringLiteral("B"), 2, 3, true);
    f.openPoll(CDlgPoll::MatrixPlans);
    f.clickStartStop();
    QVERIFY(f.dialog().isPolling());
    CTreeWidgetPlan *tree = f.widget().getMatrixPlanTree();
    tree->setCurrentItem(CDlgPoll::findMatrixPlanItem(QStringLiteral("B")));
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    tree->sl_DelProject();
    QVERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QStringLiteral("Matrix plan is under a state of round tour, can't do this!")));
    QVERIFY(CDlgPoll::findMatrixPlan(QStringLiteral("B")));
    QCOMPARE(f.sql(QStringLiteral("SELECT count(*) FROM CPlanOutMatrixName WHERE cpomn_PlanName = 'B'")),
             QStringLiteral("1"));
    QCOMPARE(f.table().rowCount(), 2);
}

// A splice poll recalls through the wall view, which marks the plan shown;
// the stop gives that plan of the current wall its normal look back.
void TestPollRun::spliceSlideStepAndStop()
{
    PollFixture f(true);
    QVERIFY(f.isReady());
    f.addJointPlan(2, QStringLiteral("Day"));
    f.addJointPlan(1, QStringLiteral("Day"), true);
    f.addJointPlan(1, QStringLiteral("Night"), true);
    g_pAppStatus->currentWall = 1;
    f.openPoll(CDlgPoll::JointPlans);
    f.clickStartStop();
    QVERIFY(f.dialog().isPolling());
    QTest::keyClick(&f.dialog(), Qt::Key_Space);
    QTreeWidget *tree = f.widget().getJointPlanTree();
    QTreeWidgetItem *shown = tree->topLevelItem(1);
    QCOMPARE(shown->data(0, Qt::UserRole).toInt(), 1);
    QTRY_COMPARE(shown->font(0).weight(), int(QFont::Bold));
    f.clickStartStop();
    QVERIFY(!f.dialog().isPolling());
    QCOMPARE(shown->font(0).weight(), int(QFont::Normal));
    QCOMPARE(shown->foreground(0).color(), QColor(Qt::black));
}

void TestPollRun::matrixPollDuringSplicePoll_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Cancel keeps the splice poll") << false;
    QTest::newRow("Yes stops it") << true;
}

void TestPollRun::matrixPollDuringSplicePoll()
{
    QFETCH(bool, yes);
    PollFixture f(true);
    QVERIFY(f.isReady());
    f.addMatrixPlan(QStringLiteral("M"), 1);
    f.addJointPlan(1, QStringLiteral("Day"), true);
    f.addJointPlan(1, QStringLiteral("Night"), true);
    g_pAppStatus->currentWall = 1;
    f.openPoll(CDlgPoll::JointPlans);
    f.clickStartStop();
    QVERIFY(f.dialog().isPolling());
    f.dialog().findChild<QAbstractButton *>(QStringLiteral("btnClose"))->click();
    QVERIFY(!f.dialog().isVisible());

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(yes ? QStringLiteral("btnOK") : QStringLiteral("btnCancel")));
    f.widget().findChild<QAbstractButton *>(QStringLiteral("btnPollMatrixPlan"))->click();
    QVERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QStringLiteral("Stitching plans already open, whether stop stitching plans?")));
    QCOMPARE(f.dialog().isPolling(), !yes);
    QCOMPARE(f.dialog().pollMode(), yes ? 1 : 2);
    QCOMPARE(f.dialog().isVisible(), yes);
}

QTEST_MAIN(TestPollRun)
#include "tst_pollrun.moc"
