// The rename dialogs: which names each one accepts, what it tells the
// operator on a refusal, and that a press on a button never drags the dialog.

#include "app/cappstatus.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "modalanswerer.h"
#include "plans/cdlginputrename.h"
#include "plans/cdlgjointplanrename.h"
#include "plans/cdlgmatrixplanrename.h"
#include "plans/cdlgoutputrename.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

// The values select the dialog in makeDialog; JointPlan and any other int fall to the default
// branch.
enum Kind { Input, Output, MatrixPlan, JointPlan };

// The dialog is returned as an owned pointer to the base type, so every data row drives the four
// dialogs through the same calls.
std::unique_ptr<CBaseDlgReName> makeDialog(int kind)
{
    switch (kind) {
    case Input: return std::make_unique<CDlgInputReName>();
    case Output: return std::make_unique<CDlgOutputReName>();
    case MatrixPlan: return std::make_unique<CDlgMatrixPlanReName>();
    default: return std::make_unique<CDlgJointPlanReName>();
    }
}

// The global position is the widget's mapped local point plus globalShift. A move can therefore
// keep the same local point and still carry the pointer by the shift.
QMouseEvent mouseEvent(QEvent::Type type, QWidget *w, const QPoint &local, const QPoint &globalShift,
                       Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, local, w->mapToGlobal(local) + globalShift, button, buttons, Qt::NoModifier);
}

} // namespace

class TestRenameDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void okChecks_data();
    void okChecks();
    void cancelAfterRefusalGivesNoName();
    void emptySetNameKeepsField();
    void buttonPressNeverDrags_data();
    void buttonPressNeverDrags();

private:
    // The test owns these items and deletes them in cleanup; the plan manager only holds pointers
    // to them.
    QList<QTreeWidgetItem *> m_planItems;
    CPlanJointMgr *m_wall2Plans = nullptr;
};

void TestRenameDialogs::initTestCase()
{
    // The global managers must exist before g_pPlanMgr is filled below.
    createGlobalManagers();
    // Matrix plans "Plan1" and "Lobby"; wall 2 has the splice plans "Day"
    // and "Night"; wall 3 has none.
    for (const char *name : {"Plan1", "Lobby"}) {
        auto *item = new QTreeWidgetItem(QStringList(QString::fromUtf8(name)));
        m_planItems << item;
        g_pPlanMgr->planItems << item;
    }
    m_wall2Plans = new CPlanJointMgr;
    m_wall2Plans->names << QStringLiteral("Day") << QStringLiteral("Night");
    g_pPlanMgr->jointPlanMgrByWall.insert(2, m_wall2Plans);
    // Wall 4 holds "Evening" so a splice rename on wall 2 can reuse another wall's name. Wall 3 is
    // never inserted, giving the wall without a plan list.
    g_pPlanMgr->jointPlanMgrByWall.insert(4, new CPlanJointMgr);
    g_pPlanMgr->jointPlanMgrByWall[4]->names << QStringLiteral("Evening");
}

void TestRenameDialogs::cleanupTestCase()
{
    // The manager's list is cleared first so it holds no pointers to the deleted items.
    g_pPlanMgr->planItems.clear();
    qDeleteAll(m_planItems);
}

void TestRenameDialogs::okChecks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("wall");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");   // empty: no box
    QTest::addColumn<bool>("accepted");

    // The dialogs' texts as shown to the operator, matched with contains.
    const QString dup = QStringLiteral("The name is a duplication name, please rename again!");
    const QString empty = QStringLiteral("The name cannot be empty!");
    QTest::newRow("input: empty is told, with its leading blank")
        << int(Input) << 1 << "Cam" << "" << " Input name cannot be empty!" << false;
    QTest::newRow("input: any text") << int(Input) << 1 << "Cam" << "Cam" << "" << true;
    QTest::newRow("output: empty does nothing and tells nothing")
        << int(Output) << 1 << "Out 1" << "" << "" << false;
    QTest::newRow("output: any text") << int(Output) << 1 << "Out 1" << "Stage" << "" << true;
    QTest::newRow("matrix plan: empty") << int(MatrixPlan) << 1 << "Plan1" << "" << empty << false;
    // A plan's own unchanged name counts as a duplicate, so "renaming" to the same name is
    // refused.
    QTest::newRow("matrix plan: its own name is a duplicate")
        << int(MatrixPlan) << 1 << "Plan1" << "Plan1" << dup << false;
    QTest::newRow("matrix plan: another plan's name") << int(MatrixPlan) << 1 << "Plan1" << "Lobby" << dup << false;
    // Names are compared exactly: a different letter case or a trailing blank makes a new name.
    QTest::newRow("matrix plan: case differs") << int(MatrixPlan) << 1 << "Plan1" << "plan1" << "" << true;
    QTest::newRow("matrix plan: trailing blank differs")
        << int(MatrixPlan) << 1 << "Plan1" << "Plan1 " << "" << true;
    QTest::newRow("splice plan: empty") << int(JointPlan) << 2 << "Day" << "" << empty << false;
    QTest::newRow("splice plan: its own name on its wall") << int(JointPlan) << 2 << "Day" << "Day" << dup << false;
    QTest::newRow("splice plan: another wall's name is free")
        << int(JointPlan) << 2 << "Day" << "Evening" << "" << true;
    QTest::newRow("splice plan: a new name") << int(JointPlan) << 2 << "Day" << "Dusk" << "" << true;
    // Wall 3 has no plan manager, so OK neither accepts nor shows a box.
    QTest::newRow("splice plan: a wall without plan list does nothing")
        << int(JointPlan) << 3 << "Day" << "Dusk" << "" << false;
}

void TestRenameDialogs::okChecks()
{
    QFETCH(int, kind);
    QFETCH(int, wall);
    QFETCH(QString, oldName);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, accepted);

    // The current wall is set first because the splice dialog checks names against that wall's
    // list.
    g_pAppStatus->currentWall = wall;
    std::unique_ptr<CBaseDlgReName> dialog = makeDialog(kind);
    dialog->setName(oldName);
    QCOMPARE(dialog->findChild<QLineEdit *>()->text(), oldName);
    dialog->show();
    dialog->findChild<QLineEdit *>()->setText(typed);

    ModalAnswerer answerer;
    // The answerer clicks "Yes" on the next modal box, waiting at most 300. For rows without a
    // message it must time out unanswered.
    answerer.answerWith(ModalAnswerer::clickButton(QStringLiteral("Yes")), 300);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    if (message.isEmpty()) {
        QTRY_VERIFY(answerer.timedOut());
        QVERIFY(!answerer.answered());
    } else {
        QVERIFY(answerer.answered());
        QVERIFY2(answerer.seenText().contains(message), qPrintable(answerer.seenText()));
        QVERIFY(answerer.seenText().contains(QStringLiteral("Information")));
    }
    // An accepted dialog hides itself and a refused one stays open.
    QCOMPARE(dialog->isVisible(), !accepted);
    // newName stays empty unless the name was accepted.
    QCOMPARE(dialog->newName(), accepted ? typed : QString());
    if (!accepted)   // a refusal keeps what was typed
        QCOMPARE(dialog->findChild<QLineEdit *>()->text(), typed);
}

void TestRenameDialogs::cancelAfterRefusalGivesNoName()
{
    for (const char *button : {"m_pBtnCancel", "m_pBtnClose"}) {
        CDlgMatrixPlanReName dialog;
        dialog.setName(QStringLiteral("Plan1"));
        ModalAnswerer closer;
        // The closer runs inside dialog.exec()'s modal loop. It presses OK on the duplicate
        // "Plan1", checks that the dialog is still open, then presses Cancel or close.
        closer.answerWith([&](QWidget *modal) {
            // The proposed name is refused; then the operator gives up.
            ModalAnswerer refusal;
            refusal.answerWith(ModalAnswerer::clickButton(QStringLiteral("Yes")));
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            QVERIFY(refusal.answered());
            QVERIFY(modal->isVisible());
            QTest::mouseClick(modal->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        });
        dialog.exec();
        QVERIFY(closer.answered());
        QVERIFY(!dialog.isVisible());
        // The refused name is not kept as the new name.
        QCOMPARE(dialog.newName(), QString());
    }
}

void TestRenameDialogs::emptySetNameKeepsField()
{
    CDlgInputReName dialog;
    dialog.setTitle(QStringLiteral("Add camera group"));
    dialog.setName(QStringLiteral("Cam"));
    // An empty name or an empty prompt leaves the earlier text in place, so the field keeps "Cam"
    // and the prompt keeps "NewName".
    dialog.setName(QString());
    dialog.setLabelText(QString());
    QCOMPARE(dialog.findChild<QLineEdit *>()->text(), QStringLiteral("Cam"));
    QCOMPARE(dialog.titleLabel()->text(), QStringLiteral("Add camera group"));
    QCOMPARE(dialog.promptLabel()->text(), QStringLiteral("NewName"));
}

void TestRenameDialogs::buttonPressNeverDrags_data()
{
    QTest::addColumn<QString>("pressedButton");   // empty: the panel
    QTest::addColumn<bool>("moves");
    // A press on the panel drags the dialog with the pointer; a press on any of the three buttons
    // must not.
    QTest::newRow("panel") << QString() << true;
    QTest::newRow("OK") << "m_pBtnOK" << false;
    QTest::newRow("Cancel") << "m_pBtnCancel" << false;
    QTest::newRow("close") << "m_pBtnClose" << false;
}

void TestRenameDialogs::buttonPressNeverDrags()
{
    QFETCH(QString, pressedButton);
    QFETCH(bool, moves);

    CDlgOutputReName dialog;
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    // Five pixels in from the left and bottom edges, the point where the dialog's own press is
    // sent.
    const QPoint local(5, dialog.height() - 5);
    QMouseEvent press = mouseEvent(QEvent::MouseButtonPress, &dialog, local, {}, Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(&dialog, &press);
    if (!pressedButton.isEmpty()) {
        // The press lands on the button, then the pointer leaves it held.
        auto *button = dialog.findChild<QPushButton *>(pressedButton);
        // After the dialog's press, the button is pressed too, so the move that follows is made
        // with a button held down.
        QTest::mousePress(button, Qt::LeftButton);
    }
    // The move keeps the left button held and shifts the global point by (40, 25), so a drag would
    // move the dialog by exactly that amount.
    QMouseEvent move = mouseEvent(QEvent::MouseMove, &dialog, local, QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    QApplication::sendEvent(&dialog, &move);
    QCOMPARE(dialog.pos(), moves ? start + QPoint(40, 25) : start);
}

QTEST_MAIN(TestRenameDialogs)
#include "tst_renamedialogs.moc"
