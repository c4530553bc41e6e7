// The maintenance tool dialogs: frameless windows that move when dragged and
// stop following the pointer once one of their buttons is pressed, the
// timing dialog's Reset, and the function-extension table of the programs in
// the folder "Exe" (listing, numbering, and "Apply" starting a program).

#include "maintenance/cdlgadvancedresolutionsetting.h"
#include "maintenance/cdlgexport.h"
#include "maintenance/cdlgfunctionextend.h"
#include "maintenance/cdlgsmoutputchannel.h"
#include "maintenance/cdlgtest.h"
#include "maintenance/ctablewdtfuncextend.h"

#include "app/globals.h"

#include "programfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The dialogs by class name, as the case tables name them.
CFramelessDialog *makeDialog(const QString &name)
{
    if (name == QLatin1String("CDlgAdvancedResolutionSetting"))
        return new CDlgAdvancedResolutionSetting;
    if (name == QLatin1String("CDlgExport"))
        return new CDlgExport;
    if (name == QLatin1String("CDlgSMOutputChannel"))
        return new CDlgSMOutputChannel;
    if (name == QLatin1String("CDlgTest"))
        return new CDlgTest;
    return new CDlgFunctionExtend;
}

// Builds the event with the local position mapped from the global point, so the dialog sees
// consistent local and global coordinates. It is delivered through sendEvent, which runs the
// handler before returning, so the next line can check pos() at once. button is the button that
// changed (NoButton for a move); buttons is the set still held.
void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons buttons, const QPoint &screenPos)
{
    QMouseEvent event(type, QPointF(target->mapFromGlobal(screenPos)), QPointF(screenPos), button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Returns true only if the open, the full write and the permission change all succeed; a failed
// step skips the rest. The default permissions leave out execute, so files made this way are
// listed but are not programs that can be run.
bool writeFile(const QString &path, const QByteArray &bytes,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()
           && f.setPermissions(permissions);
}

// Adds owner execute, so the shell script can be started directly through its #! line.
const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

// init gives each test function, and each data row, a new ProgramFolder and points g_strAppDir at
// it; cleanup undoes both.
class TestMaintenanceDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void frameAndClose_data();
    void frameAndClose();
    void dragMovesDialog_data();
    void dragMovesDialog();
    void buttonPressStopsDrag_data();
    void buttonPressStopsDrag();
    void resetRestoresTiming();
    void programTable_data();
    void programTable();
    void applyStartsProgram();
    void otherColumnsStartNothing_data();
    void otherColumnsStartNothing();

private:
    // The result ends in a slash, so callers append file names to it directly.
    QString exeFolder() const { return m_folder->path() + QStringLiteral("Exe/"); }
    // An executable script that creates marker when it runs.
    bool writeMarkerScript(const QString &name, const QString &marker);

    // It is replaced before every test, so files written by one row never show up in the next
    // row's table.
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestMaintenanceDialogs::initTestCase()
{
    // Registers the corvexa resources once, before the first dialog is built.
    Q_INIT_RESOURCE(corvexa);
}

void TestMaintenanceDialogs::init()
{
    // The folder must exist and pass the check before g_strAppDir points at it, because the
    // dialogs built later look for Exe under that global.
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    g_strAppDir = m_folder->path();
}

void TestMaintenanceDialogs::cleanup()
{
    // The global is cleared before the folder is dropped, so it never names a folder that is gone.
    g_strAppDir.clear();
    m_folder.reset();
}

bool TestMaintenanceDialogs::writeMarkerScript(const QString &name, const QString &marker)
{
    // The result of mkpath is ignored; if it fails, writeFile fails and false is returned.
    QDir().mkpath(exeFolder());
    // The marker path is byte-encoded and single-quoted, so spaces in the temporary path reach
    // touch as one argument.
    return writeFile(exeFolder() + name,
                     "#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\n", kExecutable);
}

// Each row names a dialog class, the objectName of one of its QPushButtons, and whether a click
// hides the dialog. Reset on the timing dialog and the Ok buttons of the other dialogs leave the
// dialog on screen.
void TestMaintenanceDialogs::frameAndClose_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");

    QTest::newRow("timing, close button")
        << "CDlgAdvancedResolutionSetting" << "btnCloseDialog" << true;
    QTest::newRow("timing, Cancel") << "CDlgAdvancedResolutionSetting" << "btnCancel" << true;
    QTest::newRow("timing, Yes") << "CDlgAdvancedResolutionSetting" << "btnOK" << true;
    QTest::newRow("timing, Reset") << "CDlgAdvancedResolutionSetting" << "btnRestore" << false;
    QTest::newRow("backup, close button") << "CDlgExport" << "btnCloseDialog" << true;
    QTest::newRow("backup, Cancel") << "CDlgExport" << "btnCancel" << true;
    QTest::newRow("backup, Ok does nothing") << "CDlgExport" << "btnOK" << false;
    QTest::newRow("channel table, close button")
        << "CDlgSMOutputChannel" << "btnCloseDialog" << true;
    QTest::newRow("channel table, Cancel") << "CDlgSMOutputChannel" << "btnCancel" << true;
    QTest::newRow("channel table, OK does nothing") << "CDlgSMOutputChannel" << "btnOK" << false;
    QTest::newRow("test window, close button") << "CDlgTest" << "btnCloseDialog" << true;
    QTest::newRow("test window, Cancel") << "CDlgTest" << "btnCancel" << true;
    QTest::newRow("test window, Ok does nothing") << "CDlgTest" << "btnOK" << false;
    QTest::newRow("test window, background does nothing")
        << "CDlgTest" << "btnBackgroundColorSetting" << false;
    QTest::newRow("function extension, close button")
        << "CDlgFunctionExtend" << "btnCloseDialog" << true;
}

void TestMaintenanceDialogs::frameAndClose()
{
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(bool, closes);

    std::unique_ptr<CFramelessDialog> dlg(makeDialog(dialog));
    // Masking out the window-type bits leaves only the hint flags, and these must be exactly
    // FramelessWindowHint; the type is checked on its own on the next line.
    QCOMPARE(dlg->windowFlags() & ~Qt::WindowType_Mask, Qt::FramelessWindowHint);
    QCOMPARE(dlg->windowType(), Qt::Tool);
    QVERIFY(dlg->testAttribute(Qt::WA_TranslucentBackground));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));

    // findChild matches objectName through all descendants, not only direct children.
    auto *pushButton = dlg->findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    QTest::mouseClick(pushButton, Qt::LeftButton);
    // Closing only hides the dialog here; the object lives on until the unique_ptr deletes it.
    QCOMPARE(dlg->isVisible(), !closes);
}

void TestMaintenanceDialogs::dragMovesDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("timing") << "CDlgAdvancedResolutionSetting";
    QTest::newRow("backup") << "CDlgExport";
    QTest::newRow("channel table") << "CDlgSMOutputChannel";
    QTest::newRow("test window") << "CDlgTest";
    QTest::newRow("function extension") << "CDlgFunctionExtend";
}

void TestMaintenanceDialogs::dragMovesDialog()
{
    QFETCH(QString, dialog);

    std::unique_ptr<CFramelessDialog> dlg(makeDialog(dialog));
    // The start position is read back after show rather than assumed to be (100,100), because the
    // platform may place the window elsewhere.
    dlg->move(100, 100);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    const QPoint start = dlg->pos();
    // A global point 5 px in from the dialog's bottom-left corner is used as the spot that is
    // grabbed.
    const QPoint grip = dlg->mapToGlobal(QPoint(5, dlg->height() - 5));

    // A move without a press does nothing; a right press arms nothing.
    sendMouse(dlg.get(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, grip + QPoint(30, 30));
    // The earlier move reports the left button held without any press, and this press uses the
    // right button; neither may arm the drag.
    sendMouse(dlg.get(), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, grip);
    sendMouse(dlg.get(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, grip + QPoint(30, 30));
    QCOMPARE(dlg->pos(), start);
    QVERIFY(!dlg->isDragArmed());

    // Each step moves the window by the pointer's travel since the last one.
    sendMouse(dlg.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, grip);
    // A left press on the dialog itself arms the drag and records the grip point.
    QVERIFY(dlg->isDragArmed());
    sendMouse(dlg.get(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, grip + QPoint(40, 25));
    // Traced: the first move carries the pointer (40,25) from grip, so the window goes to
    // start+(40,25). The next move is (-10,+20) from there, so it lands at start+(30,45). The
    // window keeps its offset to the pointer.
    QCOMPARE(dlg->pos(), start + QPoint(40, 25));
    sendMouse(dlg.get(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, grip + QPoint(30, 45));
    QCOMPARE(dlg->pos(), start + QPoint(30, 45));
    // Without the left button held the window stays.
    sendMouse(dlg.get(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, grip + QPoint(90, 90));
    // The drag is still armed because no release was sent, yet a move without the left button in
    // buttons is ignored.
    QCOMPARE(dlg->pos(), start + QPoint(30, 45));
}

void TestMaintenanceDialogs::buttonPressStopsDrag_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");

    // A dialog's connected buttons fill the four slots, and nullptr marks an unused slot, which
    // the loop skips. The function-extension dialog has no row here.
    const struct
    {
        const char *dialog;
        const char *buttons[4];
    } connected[] = {
        {"CDlgAdvancedResolutionSetting", {"btnCloseDialog", "btnOK", "btnCancel", "btnRestore"}},
        {"CDlgExport", {"btnCloseDialog", "btnOK", "btnCancel", nullptr}},
        {"CDlgSMOutputChannel", {"btnCloseDialog", "btnOK", "btnCancel", nullptr}},
        {"CDlgTest", {"btnCloseDialog", "btnOK", "btnCancel", "btnBackgroundColorSetting"}},
    };
    // Row names join the dialog and the button, for example "CDlgExport btnOK".
    for (const auto &d : connected)
        for (const char *b : d.buttons)
            if (b)
                QTest::addRow("%s %s", d.dialog, b) << d.dialog << b;
}

void TestMaintenanceDialogs::buttonPressStopsDrag()
{
    QFETCH(QString, dialog);
    QFETCH(QString, button);

    std::unique_ptr<CFramelessDialog> dlg(makeDialog(dialog));
    dlg->move(100, 100);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    const QPoint start = dlg->pos();
    const QPoint grip = dlg->mapToGlobal(QPoint(5, dlg->height() - 5));

    sendMouse(dlg.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, grip);
    QVERIFY(dlg->isDragArmed());
    auto *pushButton = dlg->findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    // Only a press is sent, with no release, so a close button's click does not hide the dialog.
    // The press alone must clear the drag state.
    QTest::mousePress(pushButton, Qt::LeftButton);
    QVERIFY(!dlg->isDragArmed());
    sendMouse(dlg.get(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, grip + QPoint(40, 25));
    // The left button is still reported held, yet the window must stay at start.
    QCOMPARE(dlg->pos(), start);
}

void TestMaintenanceDialogs::resetRestoresTiming()
{
    CDlgAdvancedResolutionSetting dlg;
    // The object names are used exactly as the form declares them.
    const QStringList spins = {"spinHorizontalFronPorch", "spinActiveHorizontalPixel",
                               "spinHorizontalCount",     "spinHorizontalSyncWidth",
                               "spinVerticalFronPorch",   "spinActiveHorizontalLine",
                               "spinVerticalCount",       "spinVerticalSyncWidth",
                               "spinRefreshRate"};
    const QStringList polarities = {"cmbHorizontalSyncPolarity", "cmbVerticalSyncPolarity"};
    // The fields in the order of the form, as the operator reads them.
    auto shown = [&dlg] {
        QStringList values;
        for (const char *name : {"spinHorizontalFronPorch", "spinActiveHorizontalPixel",
                                 "spinHorizontalCount", "spinHorizontalSyncWidth",
                                 "cmbHorizontalSyncPolarity", "spinVerticalFronPorch",
                                 "spinActiveHorizontalLine", "spinVerticalCount",
                                 "spinVerticalSyncWidth", "cmbVerticalSyncPolarity",
                                 "spinRefreshRate"}) {
            // QSpinBox::text() includes any prefix or suffix, so the expected strings are exactly
            // what is displayed.
            if (auto *spin = dlg.findChild<QSpinBox *>(name))
                values << spin->text();
            else if (auto *combo = dlg.findChild<QComboBox *>(name))
                values << combo->currentText();
            else
                values << QStringLiteral("<missing %1>").arg(name);
        }
        return values.join(QLatin1Char(' '));
    };
    // Nine spin values and the two polarity combos, which start on "-"; read straight after
    // construction, before the dialog is shown.
    const QString defaults = QStringLiteral("48 1280 1688 112 - 1 1024 1066 3 - 60");
    QCOMPARE(shown(), defaults);

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (const QString &name : spins) {
        auto *spin = dlg.findChild<QSpinBox *>(name);
        // A minimum of 0 means the value 7 is not raised to a higher minimum.
        QCOMPARE(spin->minimum(), 0);
        spin->setValue(7);
    }
    for (const QString &name : polarities) {
        auto *combo = dlg.findChild<QComboBox *>(name);
        // setCurrentText selects only an existing entry; without a "+" entry the combo would keep
        // "-" and the comparison below would fail.
        QCOMPARE(combo->count(), 2);
        combo->setCurrentText(QStringLiteral("+"));
    }
    QCOMPARE(shown(), QStringLiteral("7 7 7 7 + 7 7 7 7 + 7"));

    QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("btnRestore")), Qt::LeftButton);
    QCOMPARE(shown(), defaults);
    // Reset restores the defaults without closing the dialog, as in its frameAndClose row.
    QVERIFY(dlg.isVisible());
}

void TestMaintenanceDialogs::programTable_data()
{
    // A lone "/" creates an empty Exe. "tools/inner.sh" puts a file one level down, which must not
    // be listed.
    QTest::addColumn<QStringList>("files");    // below Exe/; a trailing "/" makes a folder
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("no folder Exe") << QStringList() << QStringList();
    QTest::newRow("empty folder Exe") << QStringList{"/"} << QStringList();
    // Expected: rows numbered from 1 in name order, with ".hidden" sorting before the letters; the
    // folder and its contents do not appear.
    QTest::newRow("name order, folders left out, hidden files listed")
        << QStringList{"zeta.sh", "tools/", "alpha", ".hidden", "mid.txt", "tools/inner.sh"}
        << QStringList{"1 .hidden", "2 alpha", "3 mid.txt", "4 zeta.sh"};
}

void TestMaintenanceDialogs::programTable()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, rows);

    for (const QString &file : files) {
        // Files get their parent folder first, for example tools/ for tools/inner.sh. They are
        // written without execute permission, so the listing cannot depend on it.
        if (file.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(exeFolder() + file));
        else
            QVERIFY(QDir().mkpath(QFileInfo(exeFolder() + file).path())
                    && writeFile(exeFolder() + file, "x"));
    }

    // The table is read without showing the dialog; its rows are already filled after
    // construction.
    CDlgFunctionExtend dlg;
    auto *table = dlg.findChild<CTableWdtFuncExtend *>(QStringLiteral("tableWidget"));
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Number"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Apply"));

    QStringList shown;
    for (int r = 0; r < table->rowCount(); ++r) {
        // Each row is read as "number name"; the third column must read "Apply" on every row.
        shown << table->item(r, 0)->text() + QLatin1Char(' ') + table->item(r, 1)->text();
        QCOMPARE(table->item(r, 2)->text(), QStringLiteral("Apply"));
    }
    QCOMPARE(shown, rows);
}

void TestMaintenanceDialogs::applyStartsProgram()
{
    // The marker lies outside Exe, so it never becomes a row of the table.
    const QString marker = m_folder->filePath(QStringLiteral("started"));
    QVERIFY(writeMarkerScript(QStringLiteral("b-start.sh"), marker));
    // A file that may not be executed starts nothing and shows nothing.
    QVERIFY(writeFile(exeFolder() + QStringLiteral("a-notes.txt"), "not a program"));

    CDlgFunctionExtend dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *table = dlg.findChild<CTableWdtFuncExtend *>(QStringLiteral("tableWidget"));
    // "a-notes.txt" sorts before "b-start.sh", so row 0 is the file that cannot be run and row 1
    // is the script.
    QCOMPARE(table->rowCount(), 2);

    // Clicks go to the viewport at the centre of the cell's rectangle, which is in viewport
    // coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(0, 2)).center());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(1, 2)).center());
    // The script runs as a separate process, so the marker is polled for up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
    // Nothing else opened beside the dialog.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w == &dlg || !w->isVisible());
}

void TestMaintenanceDialogs::otherColumnsStartNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("number") << 0;
    QTest::newRow("name") << 1;
}

void TestMaintenanceDialogs::otherColumnsStartNothing()
{
    QFETCH(int, column);

    const QString marker = m_folder->filePath(QStringLiteral("started"));
    // A single script in Exe gives exactly one row.
    QVERIFY(writeMarkerScript(QStringLiteral("start.sh"), marker));

    CDlgFunctionExtend dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *table = dlg.findChild<CTableWdtFuncExtend *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(0, column)).center());
    // An absence cannot be polled for, so a fixed 1.5 s gives a started script time to create the
    // marker.
    QTest::qWait(1500);
    QVERIFY(!QFileInfo::exists(marker));

    // The script itself runs from its cell in column 2: the marker above was not missed.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(0, 2)).center());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
}

QTEST_MAIN(TestMaintenanceDialogs)
#include "tst_maintenancedialogs.moc"
