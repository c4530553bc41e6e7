// The dialogs that name a new matrix plan or splice plan: the proposed name,
// which names OK accepts and what it tells on a refusal, the length limit of
// splice plan names, the ways to give up and the title's place.

#include "app/cappstatus.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/globals.h"
#include "helper_mainwindow.h"
#include "helper_plans.h"
#include "mainwindow/widget.h"
#include "modalanswerer.h"
#include "plans/cbasedlgplan.h"
#include "plans/cdlgsavejointplan.h"
#include "plans/cdlgsaveplan.h"
#include "plans/ctreewidgetplan.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The test data holds these as int, and makeDialog picks the dialog from them.
enum Kind { Matrix, Joint };

// Both dialogs are handed the matrix plan tree and returned through their common base, so each
// test reads the same field, buttons and labels for either kind.
std::unique_ptr<CDlgPlanNameBase> makeDialog(int kind)
{
    if (kind == Matrix)
        return std::make_unique<CDlgSavePlan>(g_pWidget->getMatrixPlanTree());
    return std::make_unique<CDlgSaveJointPlan>(g_pWidget->getMatrixPlanTree());
}

// Finds the name field by its object name.
QLineEdit *nameField(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("m_pLineEditName"));
}

} // namespace

// Each test starts with a fresh main window and the splice plans of setUpSplicePlans. cleanup
// removes both kinds of plan before the window goes.
class TestPlanNameDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void proposal_data();
    void proposal();
    void okChecks_data();
    void okChecks();
    void spliceNamesStopAtFifty();
    void givingUpRejects_data();
    void givingUpRejects();
    void titleLabels_data();
    void titleLabels();
    void textsKeepApart_data();
    void textsKeepApart();
    void addPlanIsAPlainDialog();

private:
    // Wall 2 is current, with the splice plans "Day" and "Profile Name";
    // wall 4 has "Evening"; wall 3 has no plan list yet.
    void setUpSplicePlans();
    // Sets the text of that wall's ribbon button. The proposal and the OK check depend on whether
    // that text is empty.
    void setWallName(int wall, const QString &name);

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestPlanNameDialogs::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    setUpSplicePlans();
}

void TestPlanNameDialogs::cleanup()
{
    clearMatrixPlans();
    g_pPlanMgr->clearJointPlans();
    g_pPlanMgr->jointPlanNames.clear();
    m_fixture.reset();
}

void TestPlanNameDialogs::setUpSplicePlans()
{
    // The per-wall lists are what the duplicate check uses. jointPlanNames spans every wall and
    // feeds the proposal. Wall 3 has no entry at all.
    auto *wall2 = new CPlanJointMgr;
    wall2->names << QStringLiteral("Day") << QStringLiteral("Profile Name");
    g_pPlanMgr->jointPlanMgrByWall.insert(2, wall2);
    auto *wall4 = new CPlanJointMgr;
    wall4->names << QStringLiteral("Evening");
    g_pPlanMgr->jointPlanMgrByWall.insert(4, wall4);
    g_pPlanMgr->jointPlanNames = QStringList({"Day", "Profile Name", "Evening"});
    g_pAppStatus->currentWall = 2;
}

void TestPlanNameDialogs::setWallName(int wall, const QString &name)
{
    m_fixture->button(QStringLiteral("screenWall%1Button").arg(wall))->setText(name);
}

void TestPlanNameDialogs::proposal_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("matrixPlans");
    QTest::addColumn<QStringList>("splicePlans");   // of every wall
    QTest::addColumn<QString>("wallName");
    QTest::addColumn<QString>("proposed");

    // The proposal is "Profile Name" when no name contains that exact, case-sensitive text.
    // Otherwise "Profile Name N" is proposed, where N counts the names that contain it. For
    // example, "Profile Name" and "Profile Name 5" give 2, even if "Profile Name 2" is free and
    // "Profile Name 1" already exists. For a splice plan only jointPlanNames count, and with an
    // unnamed wall nothing counts.
    QTest::newRow("matrix: no plan holds the text")
        << int(Matrix) << QStringList({"Lobby", "profile name"}) << QStringList() << "Left" << "Profile Name";
    QTest::newRow("matrix: a count, not the next free number")
        << int(Matrix) << QStringList({"Profile Name", "Profile Name 5", "Lobby"}) << QStringList() << "Left"
        << "Profile Name 2";
    QTest::newRow("matrix: the proposal may exist already")
        << int(Matrix) << QStringList({"Profile Name 1"}) << QStringList() << "Left" << "Profile Name 1";
    QTest::newRow("splice: every wall's names count")
        << int(Joint) << QStringList({"Profile Name"}) << QStringList({"Profile Name", "x Profile Name 9", "Day"})
        << "Left" << "Profile Name 2";
    QTest::newRow("splice: an unnamed wall counts nothing")
        << int(Joint) << QStringList() << QStringList({"Profile Name", "Profile Name 1"}) << "" << "Profile Name";
}

void TestPlanNameDialogs::proposal()
{
    QFETCH(int, kind);
    QFETCH(QStringList, matrixPlans);
    QFETCH(QStringList, splicePlans);
    QFETCH(QString, wallName);
    QFETCH(QString, proposed);

    for (const QString &name : matrixPlans)
        addMatrixPlan(name);
    // Replaces the splice name list set in init with this row's list.
    g_pPlanMgr->jointPlanNames = splicePlans;
    setWallName(2, wallName);
    const auto dialog = makeDialog(kind);
    QCOMPARE(nameField(dialog.get())->text(), proposed);
}

void TestPlanNameDialogs::okChecks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("wall");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");     // of the box; empty: no box
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");

    const QString spliceDup = QStringLiteral("The name is a duplication name, please rename!");
    // Matrix names are compared exactly, so an empty name warns and an exact match informs. Case,
    // blanks only or a trailing blank pass.
    QTest::newRow("matrix: empty") << int(Matrix) << 2 << "" << "Warning" << "Matrix plan name cannot be empty!"
                                   << false;
    QTest::newRow("matrix: an existing name")
        << int(Matrix) << 2 << "Profile Name 3" << "Information" << "Rename name already exists, please rename!"
        << false;
    QTest::newRow("matrix: case differs") << int(Matrix) << 2 << "lobby" << "" << "" << true;
    QTest::newRow("matrix: blanks only are a name") << int(Matrix) << 2 << "   " << "" << "" << true;
    QTest::newRow("matrix: trailing blank differs") << int(Matrix) << 2 << "Lobby " << "" << "" << true;
    // A splice name clashes only with the current wall's list, so another wall's name passes, and
    // wall 3 has no list to clash with. Wall 5 has an empty name, so OK shows no box and leaves
    // the dialog open.
    QTest::newRow("splice: empty") << int(Joint) << 2 << "" << "Warning"
                                   << QString::fromUtf8("Splice plan name cannot be empty！") << false;
    QTest::newRow("splice: a name of the current wall") << int(Joint) << 2 << "Day" << "Information" << spliceDup
                                                        << false;
    QTest::newRow("splice: another wall's name") << int(Joint) << 2 << "Evening" << "" << "" << true;
    QTest::newRow("splice: the first plan of a wall") << int(Joint) << 3 << "Day" << "" << "" << true;
    QTest::newRow("splice: a wall without name does nothing") << int(Joint) << 5 << "Dusk" << "" << "" << false;
}

void TestPlanNameDialogs::okChecks()
{
    QFETCH(int, kind);
    QFETCH(int, wall);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(bool, accepted);

    // These matrix plans exist for every row, whatever the dialog kind.
    for (const char *name : {"Lobby", "Profile Name", "Profile Name 3", "Profile Name 5"})
        addMatrixPlan(QString::fromUtf8(name));
    setWallName(5, QString());
    g_pAppStatus->currentWall = wall;
    const auto dialog = makeDialog(kind);
    dialog->show();
    nameField(dialog.get())->setText(typed);

    ModalAnswerer answerer;
    // Clicks "Yes" on any box that appears within 300 ms. When no box appears, the answerer times
    // out.
    answerer.answerWith(ModalAnswerer::clickButton(QStringLiteral("Yes")), 300);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    if (title.isEmpty()) {
        QTRY_VERIFY(answerer.timedOut());
        QVERIFY(!answerer.answered());
    } else {
        QVERIFY(answerer.answered());
        QVERIFY2(answerer.seenText().contains(title) && answerer.seenText().contains(message),
                 qPrintable(answerer.seenText()));
    }
    QCOMPARE(dialog->isVisible(), !accepted);
    // A dialog that is still open reports Rejected, its result before it closes.
    QCOMPARE(dialog->result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // The name is taken whatever follows; a refusal keeps the field.
    QCOMPARE(dialog->planName(), typed);
    QCOMPARE(nameField(dialog.get())->text(), typed);
}

void TestPlanNameDialogs::spliceNamesStopAtFifty()
{
    // The splice name field takes at most 50 characters, while the matrix field takes all 51.
    const QString fiftyOne(51, QLatin1Char('w'));
    for (int kind : {int(Matrix), int(Joint)}) {
        const auto dialog = makeDialog(kind);
        dialog->show();
        QLineEdit *field = nameField(dialog.get());
        // Clears the proposed name so only the typed characters count.
        field->clear();
        QTest::keyClicks(field, fiftyOne);
        QCOMPARE(field->text().size(), kind == Joint ? 50 : 51);
    }
}

void TestPlanNameDialogs::givingUpRejects_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("way");
    for (int kind : {int(Matrix), int(Joint)}) {
        const char *prefix = kind == Matrix ? "matrix " : "splice ";
        QTest::newRow(qPrintable(prefix + QStringLiteral("Cancel"))) << kind << "m_pBtnCancel";
        QTest::newRow(qPrintable(prefix + QStringLiteral("close button"))) << kind << "m_pBtnClose";
        QTest::newRow(qPrintable(prefix + QStringLiteral("Escape"))) << kind << "";
    }
}

void TestPlanNameDialogs::givingUpRejects()
{
    QFETCH(int, kind);
    QFETCH(QString, way);
    const auto dialog = makeDialog(kind);
    ModalAnswerer answerer;
    answerer.answerWith(way.isEmpty() ? ModalAnswerer::pressKey(Qt::Key_Escape) : ModalAnswerer::clickObject(way));
    // exec blocks until the answerer has pressed Escape or clicked the named object.
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QVERIFY(answerer.answered());
}

void TestPlanNameDialogs::titleLabels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QRect>("titleRect");
    // The titles and OK texts differ by kind, including the trailing blank in "Save Profiles " and
    // the upper-case "YES". The inclusive rectangles are 120 and 100 pixels wide.
    QTest::newRow("matrix") << int(Matrix) << "Save Profile Name" << "Yes" << QRect(QPoint(15, 0), QPoint(134, 30));
    QTest::newRow("splice") << int(Joint) << "Save Profiles " << "YES" << QRect(QPoint(15, 0), QPoint(114, 30));
}

void TestPlanNameDialogs::titleLabels()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, okText);
    QFETCH(QRect, titleRect);
    const auto dialog = makeDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (qEnvironmentVariableIsSet("CORVEXA_GRAB_DIR"))
        dialog->grab().save(qEnvironmentVariable("CORVEXA_GRAB_DIR") + QStringLiteral("/plan_name_%1.png").arg(kind));
    QCOMPARE(dialog->titleLabel()->text(), title);
    QCOMPARE(dialog->titleLabel()->geometry(), titleRect);
    QCOMPARE(dialog->okButton()->text(), okText);
    QCOMPARE(dialog->promptLabel()->text(), QStringLiteral("Profile Name:"));
    // The whole title fits in its label.
    QVERIFY(dialog->titleLabel()->fontMetrics().horizontalAdvance(title) <= titleRect.width());
    // As the default button, OK is the one Enter triggers.
    QVERIFY(dialog->okButton()->isDefault());
}

void TestPlanNameDialogs::textsKeepApart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("matrix, English") << int(Matrix) << ":/english";
    QTest::newRow("splice, English") << int(Joint) << ":/english";
    QTest::newRow("matrix, Chinese") << int(Matrix) << ":/chinese";
    QTest::newRow("splice, Chinese") << int(Joint) << ":/chinese";
}

// "Profile Name:" keeps clear of its field and the two buttons of each
// other, with the whole prompt readable.
void TestPlanNameDialogs::textsKeepApart()
{
    QFETCH(int, kind);
    QFETCH(QString, catalogue);
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    // The guard removes the local translator on every exit, including a failed QVERIFY, so no
    // later test runs translated.
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    g_pAppStatus->currentWall = 2;
    const auto dialog = makeDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The least space, in pixels, kept between the prompt and its field and between the two
    // buttons.
    const int gap = 6;
    QLabel *prompt = dialog->promptLabel();
    QVERIFY(prompt->width() >= prompt->fontMetrics().horizontalAdvance(prompt->text()));
    QVERIFY2(prompt->geometry().right() + gap <= nameField(dialog.get())->geometry().left(),
             "the prompt touches its field");
    const QRect ok = dialog->okButton()->geometry();
    const QRect cancel = dialog->cancelButton()->geometry();
    QVERIFY2(ok.right() + gap <= cancel.left(), "the buttons touch");
    // The Cancel button must end inside the dialog's width.
    QVERIFY(cancel.right() < dialog->width());
}

void TestPlanNameDialogs::addPlanIsAPlainDialog()
{
    // A plain plan dialog built on the main widget keeps it as its parent and has the title
    // "AddPlan".
    CBaseDlgPlan dialog(&m_fixture->widget());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("AddPlan"));
    QCOMPARE(dialog.parentWidget(), static_cast<QWidget *>(&m_fixture->widget()));
}

QTEST_MAIN(TestPlanNameDialogs)
#include "tst_plannamedialogs.moc"
