// The poll dialog's plan table and what it stores: the fills of both kinds,
// the status clicks and descriptions written to the project file at once,
// the close that writes every matrix row, All/None, the plan tree's row
// signals and the two Config.ini boxes. The file is read back with sqlite3.

#include "helper_poll.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/globals.h"
#include "plans/cdlgpoll.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

// Each private slot runs as one Qt Test function, and each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestPollTable : public QObject
{
    Q_OBJECT
private slots:
    void matrixFillShowsStoredCycle_data();
    void matrixFillShowsStoredCycle();
    void jointFillShowsCurrentWall();
    void idleClickStoresSelection_data();
    void idleClickStoresSelection();
    void descriptionNeedsDoubleClick_data();
    void descriptionNeedsDoubleClick();
    void closeStoresEveryMatrixRow();
    void closeWithSpliceTableStoresNothing();
    void allOrNone_data();
    void allOrNone();
    void rowSignals();
    void optionBoxesWriteConfig();
    void storedSlideModeIsReadAtStart();
};

void TestPollTable::matrixFillShowsStoredCycle_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("30 s") << 30 << 30;
    QTest::newRow("lowest") << 5 << 5;
    QTest::newRow("highest") << 36000 << 36000;
    // Values outside the box's 5 to 36000 range are shown as its minimum. For example, 0, 4 and
    // 36001 all show 5, which is why the close would write 5 over such a plan.
    QTest::newRow("never set (0)") << 0 << 5;
    QTest::newRow("below range") << 4 << 5;
    QTest::newRow("above range") << 36001 << 5;
}

// The close writes every box back: a box that showed 5 would reset the plan.
void TestPollTable::matrixFillShowsStoredCycle()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    PollFixture f;
    QVERIFY(f.isReady());
    // Morning carries the stored cycle and a description. Evening is stored with the flag false,
    // so row 1 shows an unchecked status box.
    f.addMatrixPlan(QStringLiteral("Morning"), 1, 3, true, stored, QStringLiteral("lobby"));
    f.addMatrixPlan(QStringLiteral("Evening"), 2, 3, false, 5);
    f.openPoll(CDlgPoll::MatrixPlans);
    QTableWidget &t = f.table();
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(t.item(0, CDlgPoll::NameColumn)->text(), QStringLiteral("Morning"));
    QCOMPARE(t.item(0, CDlgPoll::DescriptionColumn)->text(), QStringLiteral("lobby"));
    QVERIFY(f.statusBox(0)->isChecked());
    QVERIFY(!f.statusBox(1)->isChecked());
    QCOMPARE(f.cycleBox(0)->value(), shown);
    QCOMPARE(f.cycleBox(0)->minimum(), 5);
    QCOMPARE(f.cycleBox(0)->maximum(), 36000);
    // Masking the name cell's flags with ItemIsEditable must give empty flags, so the name cannot
    // be typed over in place.
    QCOMPARE(t.item(0, CDlgPoll::NameColumn)->flags() & Qt::ItemIsEditable, Qt::ItemFlags());
    // The send-code box is shown for matrix plans; the splice fill below expects it hidden.
    QVERIFY(f.box("m_pChkBxSendCode")->isVisibleTo(&f.dialog()));
}

void TestPollTable::jointFillShowsCurrentWall()
{
    PollFixture f;
    QVERIFY(f.isReady());
    f.addJointPlan(1, QStringLiteral("Day"), true, QStringLiteral("bright"));
    f.addJointPlan(1, QStringLiteral("Night"));
    f.addJointPlan(2, QStringLiteral("Other wall"));
    // The current wall has to be set before openPoll because the splice fill lists only that
    // wall's plans. Wall 2's plan is left out, which leaves two rows.
    g_pAppStatus->currentWall = 1;
    f.openPoll(CDlgPoll::JointPlans);
    QTableWidget &t = f.table();
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(t.item(1, CDlgPoll::NameColumn)->text(), QStringLiteral("Night"));
    QCOMPARE(t.item(0, CDlgPoll::DescriptionColumn)->text(), QStringLiteral("bright"));
    QVERIFY(f.statusBox(0)->isChecked());
    // Splice plans keep no cycle time: every row shows 10.
    QCOMPARE(f.cycleBox(0)->value(), 10);
    QVERIFY(!f.box("m_pChkBxSendCode")->isVisibleTo(&f.dialog()));
}

void TestPollTable::idleClickStoresSelection_data()
{
    // mode and column are plain ints compared against CDlgPoll's mode and column constants, so
    // they must keep the values the row names give them: 1 for matrix, 2 for splice, 0 for the
    // status box.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("flips");
    QTest::addColumn<QString>("stored");   // the poll column of every name row, by id
    // Clicking row 1's name selects plan B, the second id, so only the middle value becomes 1 and
    // it is stored at once.
    QTest::newRow("matrix, name") << 1 << 1 << true << "0|1|0";
    QTest::newRow("matrix, description") << 1 << 2 << true << "0|1|0";
    // A click on the box itself flips the box only; the close stores it.
    QTest::newRow("matrix, status box") << 1 << 0 << true << "0|0|0";
    // The same name on wall 2 stays as it was.
    QTest::newRow("splice, name") << 2 << 1 << true << "0|1|0";
    // flips is true in every row: one click always turns the unchecked box on, whichever cell
    // received the click.
    QTest::newRow("splice, status box") << 2 << 0 << true << "0|0|0";
}

void TestPollTable::idleClickStoresSelection()
{
    QFETCH(int, mode);
    QFETCH(int, column);
    QFETCH(bool, flips);
    QFETCH(QString, stored);
    PollFixture f;
    QVERIFY(f.isReady());
    QString select;
    if (mode == CDlgPoll::MatrixPlans) {
        f.addMatrixPlan(QStringLiteral("A"), 1);
        f.addMatrixPlan(QStringLiteral("B"), 2);
        f.addMatrixPlan(QStringLiteral("C"), 3);
        select = QStringLiteral("SELECT group_concat(cpomn_PlanSelect, '|') FROM "
                                "(SELECT cpomn_PlanSelect FROM CPlanOutMatrixName ORDER BY cpomn_ID)");
    } else {
        f.addJointPlan(2, QStringLiteral("B"));
        f.addJointPlan(1, QStringLiteral("A"));
        f.addJointPlan(1, QStringLiteral("B"));
        // Wall 1's rows in the order A, B: B is the table's row 1 as in the matrix rows.
        select = QStringLiteral("SELECT group_concat(cpjn_PlanSelect, '|') FROM "
                                "(SELECT cpjn_PlanSelect FROM CPlanJointName ORDER BY cpjn_ID)");
        // The ids follow insertion order, wall 2's B first, then wall 1's A and B. Table row 1 is
        // therefore the third id, so "0|1|0" becomes "0|0|1". The box-only row keeps "0|0|0".
        stored = stored == QLatin1String("0|1|0") ? QStringLiteral("0|0|1") : stored;
    }
    f.openPoll(mode);
    QCOMPARE(f.table().rowCount(), mode == CDlgPoll::MatrixPlans ? 3 : 2);
    // The status column is clicked through its box widget and every other column through its cell,
    // because the two paths store differently.
    if (column == CDlgPoll::StatusColumn)
        f.clickStatusBox(1);
    else
        f.clickCell(1, column);
    QCOMPARE(f.statusBox(1)->isChecked(), flips);
    QCOMPARE(f.sql(select), stored);
    // The in-memory record of B must match the file: it is selected after a name or description
    // click and unchanged after a click on the box alone.
    const bool recordSelected = mode == CDlgPoll::MatrixPlans
                                    ? CDlgPoll::findMatrixPlan(QStringLiteral("B"))->selected
                                    : CDlgPoll::findJointPlan(QStringLiteral("B"))->selected;
    QCOMPARE(recordSelected, column != CDlgPoll::StatusColumn);
    // A second click on the name takes it back.
    if (column != CDlgPoll::StatusColumn) {
        f.clickCell(1, column);
        QVERIFY(!f.statusBox(1)->isChecked());
        // After the second click, no row holds a 1 in the file, again without any close.
        QVERIFY(!f.sql(select).contains(QLatin1Char('1')));
    }
}

void TestPollTable::descriptionNeedsDoubleClick_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("matrix") << 1;
    QTest::newRow("splice") << 2;
}

void TestPollTable::descriptionNeedsDoubleClick()
{
    QFETCH(int, mode);
    PollFixture f;
    QVERIFY(f.isReady());
    QString select;
    if (mode == CDlgPoll::MatrixPlans) {
        f.addMatrixPlan(QStringLiteral("A"), 1);
        f.addMatrixPlan(QStringLiteral("B"), 2);
        select = QStringLiteral("SELECT cpomn_PlanDescribe FROM CPlanOutMatrixName WHERE cpomn_PlanName = 'B'");
    } else {
        f.addJointPlan(1, QStringLiteral("A"));
        f.addJointPlan(1, QStringLiteral("B"));
        f.addJointPlan(2, QStringLiteral("B"));
        // The wall was renamed after the plan was saved: the wall number finds the row.
        f.sql(QStringLiteral("UPDATE CPlanJointName SET cpjn_SceneName = 'Old name'"));
        select = QStringLiteral("SELECT group_concat(cpjn_SceneIndex || ':' || cpjn_PlanDescribe, ' ') "
                                "FROM CPlanJointName WHERE cpjn_PlanJointName = 'B'");
    }
    f.openPoll(mode);
    // Snapshot of the stored description, taken to prove that a plain setText writes nothing.
    const QString before = f.sql(select);
    // A change the operator did not begin by a double click is not stored.
    f.table().item(1, CDlgPoll::DescriptionColumn)->setText(QStringLiteral("typed elsewhere"));
    QCOMPARE(f.sql(select), before);

    // The double click puts a QLineEdit on the cell as its index widget, and the test fetches it
    // through indexWidget.
    f.doubleClickCell(1, CDlgPoll::DescriptionColumn);
    auto *editor = qobject_cast<QLineEdit *>(
        f.table().indexWidget(f.table().model()->index(1, CDlgPoll::DescriptionColumn)));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Main hall"));
    // Return commits the edit. QTRY_COMPARE keeps polling because the write may land only after
    // further events run.
    QTest::keyClick(editor, Qt::Key_Return);
    if (mode == CDlgPoll::MatrixPlans) {
        QTRY_COMPARE(f.sql(select), QStringLiteral("Main hall"));
        QCOMPARE(CDlgPoll::findMatrixPlan(QStringLiteral("B"))->describe, QStringLiteral("Main hall"));
    } else {
        // Each B row yields wall:description. Wall 1's row gets the new text, while wall 2's row
        // stays empty, giving "1:Main hall 2:".
        QTRY_COMPARE(f.sql(select), QStringLiteral("1:Main hall 2:"));
        QCOMPARE(CDlgPoll::findJointPlan(QStringLiteral("B"))->describe, QStringLiteral("Main hall"));
    }
}

void TestPollTable::closeStoresEveryMatrixRow()
{
    PollFixture f;
    QVERIFY(f.isReady());
    f.addMatrixPlan(QStringLiteral("A"), 1, 3, true, 5);
    f.addMatrixPlan(QStringLiteral("B"), 2, 3, false, 12);
    // C is stored with cycle 0, which its box shows as 5, so the close writes 5 back.
    f.addMatrixPlan(QStringLiteral("C"), 3, 3, true, 0);
    f.openPoll(CDlgPoll::MatrixPlans);
    f.cycleBox(0)->setValue(30);
    f.clickStatusBox(2);   // off, not stored yet
    // C's box was unchecked, but the file still holds 1 until the close.
    QCOMPARE(f.sql(QStringLiteral("SELECT cpomn_PlanSelect FROM CPlanOutMatrixName WHERE cpomn_PlanName = 'C'")),
             QStringLiteral("1"));
    // btnClose hides the dialog and writes each row's box state and cycle box.
    f.dialog().findChild<QAbstractButton *>(QStringLiteral("btnClose"))->click();
    QVERIFY(!f.dialog().isVisible());
    // Traced: A was checked with its cycle changed to 30, giving A1:30. B was unchecked at 12,
    // giving B0:12. C was unchecked and shown as 5, giving C0:5.
    QCOMPARE(f.sql(QStringLiteral("SELECT group_concat(cpomn_PlanName || cpomn_PlanSelect || ':' || "
                                  "cpomn_PlanDelayTime, ' ') FROM (SELECT * FROM CPlanOutMatrixName ORDER BY cpomn_ID)")),
             QStringLiteral("A1:30 B0:12 C0:5"));
    QCOMPARE(CDlgPoll::findMatrixPlan(QStringLiteral("A"))->delayTime, 30);
    QVERIFY(!CDlgPoll::findMatrixPlan(QStringLiteral("C"))->selected);

    // The next opening shows what was stored.
    f.openPoll(CDlgPoll::MatrixPlans);
    QCOMPARE(f.cycleBox(0)->value(), 30);
    QCOMPARE(f.cycleBox(1)->value(), 12);
    QVERIFY(!f.statusBox(2)->isChecked());
    // The title bar's close button stores the same way.
    f.cycleBox(1)->setValue(40);
    // btnCloseDialog must store exactly as btnClose does, here B's 40.
    f.dialog().findChild<QAbstractButton *>(QStringLiteral("btnCloseDialog"))->click();
    QCOMPARE(f.sql(QStringLiteral("SELECT cpomn_PlanDelayTime FROM CPlanOutMatrixName WHERE cpomn_PlanName = 'B'")),
             QStringLiteral("40"));
}

void TestPollTable::closeWithSpliceTableStoresNothing()
{
    PollFixture f;
    QVERIFY(f.isReady());
    f.addMatrixPlan(QStringLiteral("A"), 1, 3, false, 7);
    f.addJointPlan(1, QStringLiteral("Day"));
    f.addJointPlan(1, QStringLiteral("Night"));
    f.openPoll(CDlgPoll::JointPlans);
    // Day's box is checked, yet the close below leaves both splice rows at 0. Matrix row A also
    // keeps 0:7, because in splice mode the close writes neither table.
    f.clickStatusBox(0);
    f.dialog().findChild<QAbstractButton *>(QStringLiteral("btnClose"))->click();
    QCOMPARE(f.sql(QStringLiteral("SELECT group_concat(cpjn_PlanSelect) FROM CPlanJointName")), QStringLiteral("0,0"));
    QCOMPARE(f.sql(QStringLiteral("SELECT cpomn_PlanSelect || ':' || cpomn_PlanDelayTime FROM CPlanOutMatrixName")),
             QStringLiteral("0:7"));
    QVERIFY(!CDlgPoll::findJointPlan(QStringLiteral("Day"))->selected);
}

void TestPollTable::allOrNone_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withPlans");
    QTest::addColumn<QString>("stored");
    QTest::newRow("matrix") << 1 << true << "1,1,1";
    // In splice mode All only ticks the boxes, so the file keeps 0,0. The "no plans" row expects
    // an empty string from a table with no rows.
    QTest::newRow("splice: boxes only") << 2 << true << "0,0";
    QTest::newRow("no plans") << 1 << false << "";
}

void TestPollTable::allOrNone()
{
    QFETCH(int, mode);
    QFETCH(bool, withPlans);
    QFETCH(QString, stored);
    PollFixture f;
    QVERIFY(f.isReady());
    QString select;
    if (mode == CDlgPoll::MatrixPlans) {
        if (withPlans) {
            for (const char *name : {"A", "B", "C"})
                f.addMatrixPlan(QString::fromLatin1(name), 1);
        }
        select = QStringLiteral("SELECT group_concat(cpomn_PlanSelect) FROM CPlanOutMatrixName");
    } else {
        f.addJointPlan(1, QStringLiteral("Day"));
        f.addJointPlan(1, QStringLiteral("Night"));
        select = QStringLiteral("SELECT group_concat(cpjn_PlanSelect) FROM CPlanJointName");
    }
    f.openPoll(mode);
    // "checkBox" is the All/None box. In matrix mode one click ticks every row's box and stores 1
    // for every plan at once.
    QTest::mouseClick(f.box("checkBox"), Qt::LeftButton);
    QCOMPARE(f.sql(select), stored);
    for (int row = 0; row < f.table().rowCount(); ++row)
        QVERIFY(f.statusBox(row)->isChecked());
    // In splice mode All also leaves the in-memory record unselected.
    if (mode == CDlgPoll::JointPlans)
        QVERIFY(!CDlgPoll::findJointPlan(QStringLiteral("Day"))->selected);
    // And back to none.
    if (withPlans) {
        QTest::mouseClick(f.box("checkBox"), Qt::LeftButton);
        for (int row = 0; row < f.table().rowCount(); ++row)
            QVERIFY(!f.statusBox(row)->isChecked());
    }
}

void TestPollTable::rowSignals()
{
    PollFixture f;
    QVERIFY(f.isReady());
    f.addMatrixPlan(QStringLiteral("A"), 1);
    f.addMatrixPlan(QStringLiteral("B"), 2);
    f.openPoll(CDlgPoll::MatrixPlans);
    CDlgPoll &d = f.dialog();
    QTableWidget &t = f.table();
    // The signals are emitted directly, as other parts of the program would. A new row gets empty
    // flags and an unchecked box.
    emit d.si_AddTabWidgetRow(QStringLiteral("New"));
    QCOMPARE(t.rowCount(), 3);
    QCOMPARE(t.item(2, CDlgPoll::NameColumn)->text(), QStringLiteral("New"));
    QCOMPARE(t.item(2, CDlgPoll::NameColumn)->flags(), Qt::ItemFlags());
    QVERIFY(!f.statusBox(2)->isChecked());
    emit d.si_UpdateTabWidgetRowName(QStringLiteral("A"), QStringLiteral("A2"));
    QCOMPARE(t.item(0, CDlgPoll::NameColumn)->text(), QStringLiteral("A2"));
    // Renaming or deleting a name that has no row must leave the table as it is.
    emit d.si_UpdateTabWidgetRowName(QStringLiteral("missing"), QStringLiteral("X"));
    emit d.si_DelTabWidgetRow(QStringLiteral("B"));
    QCOMPARE(t.rowCount(), 2);
    // Deleting B moves New up to row 1.
    QCOMPARE(t.item(1, CDlgPoll::NameColumn)->text(), QStringLiteral("New"));
    emit d.si_DelTabWidgetRow(QStringLiteral("missing"));
    QCOMPARE(t.rowCount(), 2);
}

void TestPollTable::optionBoxesWriteConfig()
{
    PollFixture f;
    QVERIFY(f.isReady());
    f.openPoll(CDlgPoll::MatrixPlans);
    // The send-code click sets the shared status flag and writes the key, spelled as it stands in
    // the code.
    QTest::mouseClick(f.box("m_pChkBxSendCode"), Qt::LeftButton);
    QVERIFY(g_pAppStatus->pollSendCode);
    QCOMPARE(f.folder().readConfig(QStringLiteral("PlanPoll/IsSendCOde")).toBool(), true);
    QElapsedTimer clock;
    clock.start();
    // The slide click blocks for at least 1900 ms while the tip is shown. It then writes IsSlice
    // and disables the seconds box.
    QTest::mouseClick(f.box("m_pChkBxSlide"), Qt::LeftButton);
    QVERIFY(clock.elapsed() >= 1900);   // the tip's wait keeps events running
    QCOMPARE(f.folder().readConfig(QStringLiteral("PlanPoll/IsSlice")).toBool(), true);
    QVERIFY(!f.dialog().findChild<QSpinBox *>(QStringLiteral("m_pSpinSecond"))->isEnabled());
}

void TestPollTable::storedSlideModeIsReadAtStart()
{
    QElapsedTimer clock;
    clock.start();
    // Built this way, setup takes the same 1900 ms wait, and the dialog starts with the slide box
    // checked and the send-code box and flag off.
    PollFixture f(true);
    QVERIFY(f.isReady());
    QVERIFY(clock.elapsed() >= 1900);
    QVERIFY(f.box("m_pChkBxSlide")->isChecked());
    QVERIFY(!f.box("m_pChkBxSendCode")->isChecked());
    QVERIFY(!g_pAppStatus->pollSendCode);
}

QTEST_MAIN(TestPollTable)
#include "tst_polltable.moc"
