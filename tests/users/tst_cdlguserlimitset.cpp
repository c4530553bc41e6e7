// The rights dialog: boxes and tiles loaded from the stored lists, the
// lists rebuilt by OK (codes ascending, ports in tile order, unknown entries
// dropped), Cancel leaving them as handed in, the select-all buttons, tiles
// built only for registry items with text and input, and the outputs flag.

#include "users/cdlguserlimitset.h"

#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "users/cwdtinput.h"
#include "users/cwdtoutput.h"

#include "helper_users.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Each test gets a fresh fixture from init, registers its ports there and builds its dialog
// through make(), so tiles and lists never carry over between tests.
class TestCDlgUserLimitSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tilesFromRegistries();
    void nullColumnsOpenEmpty();
    void okRebuildsLists();
    void repeatedPortShowsOneTile();
    void closeLeavesListsAsHandedIn_data();
    void closeLeavesListsAsHandedIn();
    void selectAllBoxes();
    void selectAllInputsThenCancel();
    void selectAllOutputsTwice();
    void tileClick();

private:
    // Each comma text is split with empty parts kept, so an empty or null QString reaches the
    // dialog as the one-entry list {""}, never as an empty list; closeLeavesListsAsHandedIn sees
    // that {""} come back for outputs.
    std::unique_ptr<CDlgUserLimitSet> make(const QString &limits, const QString &inputs, const QString &outputs);

    // Owns the registries the dialog reads its tiles from; released in cleanup so the next init
    // starts from nothing.
    std::unique_ptr<UsersFixture> m_fx;
};

void TestCDlgUserLimitSet::init()
{
    m_fx = std::make_unique<UsersFixture>();
    // Of the four inputs registered here, only ports 1 and 5 have both display text and an input
    // record, so tilesFromRegistries expects exactly two input tiles, Camera 1 then PC.
    m_fx->addInput(QStringLiteral("Camera 1"), 1);
    m_fx->addInput(QString(), 2);                      // no display text: no tile
    m_fx->addInput(QStringLiteral("Group header"), 0); // no input record: no tile
    m_fx->addInput(QStringLiteral("PC"), 5);
    // Outputs need no text: ports 7 and 8 both become tiles, the second with an empty name.
    m_fx->addOutput(QStringLiteral("Left"), 7);
    m_fx->addOutput(QString(), 8);                     // a tile with an empty label
    // Cleared so that the outputsModified checks see only what this test's dialog sets.
    g_pProjectModified->clear();
}

void TestCDlgUserLimitSet::cleanup()
{
    m_fx.reset();
}

std::unique_ptr<CDlgUserLimitSet> TestCDlgUserLimitSet::make(const QString &limits, const QString &inputs,
                                                             const QString &outputs)
{
    auto dlg = std::make_unique<CDlgUserLimitSet>();
    dlg->setLimitList(limits.split(QLatin1Char(',')));
    dlg->setInputLimitList(inputs.split(QLatin1Char(',')));
    dlg->setOutputLimitList(outputs.split(QLatin1Char(',')));
    // Shown so the later isVisible() checks can show that OK, Cancel and the close button hide the
    // dialog.
    dlg->show();
    return dlg;
}

void TestCDlgUserLimitSet::tilesFromRegistries()
{
    auto dlg = make(QString(), QString(), QString());
    // Tile order follows registry order, so index 0 is Camera 1 (port 1) and index 1 is PC (port
    // 5); the other tests click tiles by these indexes.
    const QList<CWdtInput *> inputs = dlg->inputTileList();
    QCOMPARE(inputs.size(), 2);
    QCOMPARE(inputs.at(0)->name(), QStringLiteral("Camera 1"));
    QCOMPARE(inputs.at(0)->port, 1);
    QCOMPARE(inputs.at(1)->name(), QStringLiteral("PC"));
    QCOMPARE(inputs.at(1)->port, 5);
    const QList<CWdtOutput *> outputs = dlg->outputTileList();
    QCOMPARE(outputs.size(), 2);
    QCOMPARE(outputs.at(1)->name(), QString());
    QCOMPARE(outputs.at(1)->port, 8);
    // One list item per tile, so the counts match the tile lists above.
    QCOMPARE(dlg->findChild<QListWidget *>(QStringLiteral("ListWdt_Input"))->count(), 2);
    QCOMPARE(dlg->findChild<QListWidget *>(QStringLiteral("ListWdt_Output"))->count(), 2);
    // The fifteen boxes, captioned from the right-code table.
    QCOMPARE(dlg->findChild<QGroupBox *>(QStringLiteral("groupBox"))->findChildren<QCheckBox *>().size(), 15);
    QCOMPARE(dlg->findChild<QCheckBox *>(QStringLiteral("Cbx_MatrixPlanPoll"))->text(), QStringLiteral("Matrix Plan"));
    // checkBox() looks a box up by right code; code 6 maps to the box named Cbx_UserMgr.
    QCOMPARE(dlg->checkBox(6)->objectName(), QStringLiteral("Cbx_UserMgr"));
}

void TestCDlgUserLimitSet::nullColumnsOpenEmpty()
{
    auto dlg = make(QString(), QString(), QString());
    for (int code = 0; code < 15; ++code)
        QVERIFY(!dlg->checkBox(code)->isChecked());
    for (CWdtInput *tile : dlg->inputTileList())
        QVERIFY(!tile->selected);
    // OK with nothing chosen: the {""} entries handed in do not survive, each list comes back
    // empty, and outputsModified is still set.
    dlg->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QVERIFY(dlg->limitsAccepted);
    QVERIFY(dlg->limitList.isEmpty());
    QVERIFY(dlg->inputLimitList.isEmpty());
    QVERIFY(dlg->outputLimitList.isEmpty());
    QVERIFY(g_pProjectModified->outputsModified);
}

void TestCDlgUserLimitSet::okRebuildsLists()
{
    // Trace: "2" checks box 2, "x" reads as code 0, "99" has no box and is dropped; input 44 and
    // output 3 have no tile. Unchecking 2 and checking 13 and 4 leaves 0, 4, 13, written
    // ascending; clicking Camera 1 adds port 1 ahead of 5 because ports follow tile order.
    auto dlg = make(QStringLiteral("2,x,99"), QStringLiteral("5,44"), QStringLiteral("8,3"));
    QVERIFY(dlg->checkBox(2)->isChecked());
    QVERIFY(dlg->checkBox(0)->isChecked());   // "x" reads as 0
    dlg->checkBox(2)->click();
    for (int code : {13, 4})
        dlg->checkBox(code)->click();
    dlg->inputTileList().at(0)->picture()->click();
    dlg->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QVERIFY(dlg->limitsAccepted);
    QCOMPARE(dlg->limitList, QStringList({"0", "4", "13"}));
    QCOMPARE(dlg->inputLimitList, QStringList({"1", "5"}));
    QCOMPARE(dlg->outputLimitList, QStringList({"8"}));   // 3 is no longer an output
    QVERIFY(!dlg->isVisible());
}

void TestCDlgUserLimitSet::repeatedPortShowsOneTile()
{
    // The handed-in 5 appears twice but only one tile has that port, so OK writes a single "5";
    // index 0 is Camera 1, which stays unselected.
    auto dlg = make(QString(), QStringLiteral("5,5"), QString());
    QVERIFY(!dlg->inputTileList().at(0)->selected);
    QVERIFY(dlg->inputTileList().at(1)->selected);
    dlg->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QCOMPARE(dlg->inputLimitList, QStringList({"5"}));
}

void TestCDlgUserLimitSet::closeLeavesListsAsHandedIn_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Cancel") << "btnCancel";
    QTest::newRow("close button") << "btnCloseDialog";
}

void TestCDlgUserLimitSet::closeLeavesListsAsHandedIn()
{
    QFETCH(QString, button);
    // The changes made below to box 7, the PC tile and the Left tile must all be thrown away by
    // either closing button.
    auto dlg = make(QStringLiteral("3"), QStringLiteral("1"), QString());
    dlg->checkBox(7)->click();
    dlg->inputTileList().at(1)->picture()->click();
    dlg->outputTileList().at(0)->picture()->click();
    dlg->findChild<QPushButton *>(button)->click();
    QVERIFY(!dlg->limitsAccepted);
    QCOMPARE(dlg->limitList, QStringList({"3"}));
    QCOMPARE(dlg->inputLimitList, QStringList({"1"}));
    // The null output column was handed in as {""} by make() and comes back unchanged, not emptied
    // as OK would do.
    QCOMPARE(dlg->outputLimitList, QStringList({""}));
    // Closing without OK still sets outputsModified.
    QVERIFY(g_pProjectModified->outputsModified);
    QVERIFY(!dlg->isVisible());
}

void TestCDlgUserLimitSet::selectAllBoxes()
{
    auto dlg = make(QString(), QString(), QString());
    // The button toggles on its own state: its caption switches between select and cancel, and a
    // box unchecked by hand in between does not change what the next click does.
    auto *all = dlg->findChild<QPushButton *>(QStringLiteral("btnSelectAll"));
    QCOMPARE(all->text(), QStringLiteral("All(limit list)"));
    all->click();
    QCOMPARE(all->text(), QStringLiteral("Cancel All"));
    for (int code = 0; code < 15; ++code)
        QVERIFY(dlg->checkBox(code)->isChecked());
    dlg->checkBox(5)->click();   // still checkable by hand
    QVERIFY(!dlg->checkBox(5)->isChecked());
    // The second click clears every box, including those still checked, and puts back the select
    // caption compared below.
    all->click();
    QCOMPARE(all->text(), QStringLiteral("All(Limit list)"));
    for (int code = 0; code < 15; ++code)
        QVERIFY(!dlg->checkBox(code)->isChecked());
}

void TestCDlgUserLimitSet::selectAllInputsThenCancel()
{
    // Unlike tile clicks, select-all on inputs writes into inputLimitList at once: port 1 is
    // appended after the handed-in 5, Cancel leaves that in place, and limitList stays {"6"}.
    auto dlg = make(QStringLiteral("6"), QStringLiteral("5"), QString());
    auto *all = dlg->findChild<QPushButton *>(QStringLiteral("btnSelectAllInputSignal"));
    QCOMPARE(all->text(), QStringLiteral("All(Input port)"));
    all->click();
    QCOMPARE(all->text(), QStringLiteral("Cancel All(Input)"));
    dlg->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    QVERIFY(!dlg->limitsAccepted);
    QCOMPARE(dlg->limitList, QStringList({"6"}));
    QCOMPARE(dlg->inputLimitList, QStringList({"5", "1"}));
}

void TestCDlgUserLimitSet::selectAllOutputsTwice()
{
    // Select-all on outputs appends the unselected port 8 after the handed-in 7; the second click
    // empties the list and deselects every tile rather than going back to {"7"}.
    auto dlg = make(QString(), QString(), QStringLiteral("7"));
    auto *all = dlg->findChild<QPushButton *>(QStringLiteral("btnSelectAllOutputSignal"));
    all->click();
    for (CWdtOutput *tile : dlg->outputTileList())
        QVERIFY(tile->selected);
    QCOMPARE(dlg->outputLimitList, QStringList({"7", "8"}));
    all->click();
    QCOMPARE(all->text(), QStringLiteral("All(Output Signal)"));
    QVERIFY(dlg->outputLimitList.isEmpty());
    for (CWdtOutput *tile : dlg->outputTileList())
        QVERIFY(!tile->selected);
}

void TestCDlgUserLimitSet::tileClick()
{
    auto dlg = make(QString(), QString(), QString());
    CWdtInput *tile = dlg->inputTileList().at(0);
    // Spying on the base-class signal counts only the style changes caused by the clicks below.
    QSignalSpy changed(tile, &CWdtPortTile::si_changeStyle);
    QTest::mouseClick(tile->picture(), Qt::LeftButton);
    QVERIFY(tile->selected);
    // A selected input tile shows this image and its name label turns blue; the output tile
    // checked at the end shows the unselected image.
    QCOMPARE(tile->picture()->styleSheet(), QStringLiteral("QPushButton{border-image:url(:/images/limit/08-.png);}"));
    QCOMPARE(tile->findChild<QLabel *>()->palette().color(QPalette::Text), QColor(28, 113, 180));
    QTest::mouseClick(tile->findChild<QLabel *>(), Qt::LeftButton);   // the name does nothing
    QVERIFY(tile->selected);
    QTest::mouseClick(tile->picture(), Qt::LeftButton);
    QVERIFY(!tile->selected);
    // Each picture click emits si_changeStyle once with the new state, true then false, while
    // setSelected below changes the state without emitting.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    tile->setSelected(true);   // emits nothing
    QCOMPARE(changed.count(), 2);
    QCOMPARE(dlg->outputTileList().at(0)->picture()->styleSheet(),
             QStringLiteral("QPushButton{border-image:url(:/images/limit/09.png);}"));
}

// QTEST_MAIN supplies the application object and main(); the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCDlgUserLimitSet)
#include "tst_cdlguserlimitset.moc"
