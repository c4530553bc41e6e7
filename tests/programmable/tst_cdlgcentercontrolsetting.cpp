// The center-control dialog on a program folder of its own: imports of
// simulator project files, refusals that change nothing, a registry that
// cannot be opened told to the operator, edits of host IP and device ID,
// deletions that stay inside "CenterControl", and the start of the simulator.
// An import whose copy cannot be written (a full disk) is told and takes
// everything back; with the space back it goes through.

#include "programmable/cdlgcentercontrolsetting.h"

#include "app/globals.h"
#include "programmable/cdatabasecenterctrlproperty.h"
#include "programmable/cdlg_importcenterctrlpjtprocess.h"
#include "programmable/centercontrolfiles.h"

#include "helper_centercontrol.h"
#include "modalanswerer.h"
#include "ordinaryusercopy.h"
#include "programfolder.h"
#include "smalldisk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Registry rows in insertion order, read back through sqlite3 as one line per row with the columns
// joined by "|". An empty output therefore means the registry holds no row at all.
const char kRowsSql[] = "SELECT cccp_ProjectName, cccp_HostIP, cccp_DeviceID "
                        "FROM CCenterCtrlProperty ORDER BY cccp_ID;";
// Compared word for word with a label of the warning box, so any change to the dialog's wording
// must be made here too.
const char kSpaceMessage[] = "Center control project name can not contain space!";
// Holds full-width punctuation, so every use reads it with QString::fromUtf8 rather than as
// Latin-1.
const char kDuplicateMessage[] =
    "Center control project name is a duplication of name，please rename！";

// The progress window's value while a box is shown; -1 when there is none.
int progressValue()
{
    // Scans the top-level widgets and reports the bar of the first import progress window found.
    // When called from inside an answerer callback, it tells how far the import had got when its
    // box came up.
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets)
        if (auto *progress = qobject_cast<CDlg_ImportCenterCtrlPjtProcess *>(w))
            return progress->progressBar()->value();
    return -1;
}

} // namespace

// Each slot runs on a program folder and a "desktop" made fresh by init(). cleanup() drops the
// dialog, and the old folders go when init() replaces them for the next slot.
class TestCDlgCenterControlSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void importWritesProjectFolder();
    void importThroughFileDialog();
    void refusedImportsChangeNothing_data();
    void refusedImportsChangeNothing();
    void secondImportIsADuplicate();
    void existingFolderTakesBackRegistration();
    void fullDiskImportTakesEverythingBack();
    void unopenableRegistryIsTold_data();
    void unopenableRegistryIsTold();
    void editWritesRegistryAndCopy_data();
    void editWritesRegistryAndCopy();
    void startupRows();
    void deleteFourthOfFive();
    void deleteKeyNeedsAClickedRow();
    void deletionStaysInsideCenterControl_data();
    void deletionStaysInsideCenterControl();
    void keysAndClosing();
    void languageChange();
    void startSimulator_data();
    void startSimulator();
    void missingSimulatorIsReported();

private:
    // Ends in "/", so the registry and project paths below are made by plain concatenation.
    QString centerControl() const { return m_folder->filePath(QStringLiteral("CenterControl/")); }
    QString registry() const { return centerControl() + QStringLiteral("Pjt.CntrCtrl"); }
    // Picked files live in a separate temporary folder, so treeOf() over the program folder never
    // lists them.
    QString picked(const QString &name) const { return m_desktop->filePath(name); }
    // A simulator export on the "desktop" and a pristine copy to compare with.
    void makePicked(const QString &name, const QString &sql = QString::fromLatin1(kTwoPagesSql),
                    const QStringList &omit = {}, bool designTool = false);
    // Compares the file with the ".pristine" copy made by makePicked(); a match shows the import
    // only read the picked file.
    bool pickedUnchanged(const QString &name) const;
    // Registry rows made with sqlite3, each with a project folder holding a file.
    void forgeRegistry(const QStringList &names);
    // Looked up by object name on every call, so it always refers to the current m_dialog.
    QTableWidget *table() const { return m_dialog->findChild<QTableWidget *>("tblCenterControl"); }
    QAbstractButton *radio(int row) const
    {
        // Column 0 holds a button widget rather than an item; the cast yields null if a row has no
        // such widget.
        return qobject_cast<QAbstractButton *>(table()->cellWidget(row, 0));
    }
    // Uses visualRect, so callers show the dialog and wait until it is exposed before clicking.
    void clickRow(int row);
    // Asserts the two files written by init() and the registry still exist with their contents.
    void sentinelsSurvive();

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_desktop;
    // Declared last so it is destroyed before the folders it works in.
    std::unique_ptr<CDlgCenterControlSetting> m_dialog;
};

void TestCDlgCenterControlSetting::initTestCase()
{
    // Registers the resource bundle once for the whole run, before any dialog is built.
    Q_INIT_RESOURCE(corvexa);
}

void TestCDlgCenterControlSetting::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    m_desktop = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid() && m_desktop->isValid());
    // The code under test finds CenterControl through g_strAppDir, so it must point at the fresh
    // folder before any dialog is made.
    g_strAppDir = m_folder->path();
    QVERIFY(QDir().mkpath(centerControl()));
    // One sentinel above CenterControl and one inside it. Deletions and rollbacks that reach
    // beyond a project's own folder would remove or change them.
    QVERIFY(FileContent::put(m_folder->filePath(QStringLiteral("sentinel.txt")), "program folder"));
    QVERIFY(FileContent::put(centerControl() + QStringLiteral("sentinel.txt"), "center control"));
}

void TestCDlgCenterControlSetting::cleanup()
{
    // Destroys the dialog after every slot, so no window of it is left for progressValue() or a
    // ModalAnswerer in the next slot.
    m_dialog.reset();
}

void TestCDlgCenterControlSetting::makePicked(const QString &name, const QString &sql,
                                              const QStringList &omit, bool designTool)
{
    // QVERIFY inside this helper returns only from the helper; the slot is still marked failed,
    // but its own steps go on.
    QVERIFY(makeSimulatorProject(picked(name), sql, omit, designTool));
    // QFile::copy refuses an existing target; the desktop is new for each slot, so the copy never
    // meets one.
    QVERIFY(QFile::copy(picked(name), picked(name + QStringLiteral(".pristine"))));
}

bool TestCDlgCenterControlSetting::pickedUnchanged(const QString &name) const
{
    return sameBytes(picked(name), picked(name + QStringLiteral(".pristine")));
}

void TestCDlgCenterControlSetting::forgeRegistry(const QStringList &names)
{
    { CDataBaseCenterCtrlProperty created(registry()); }
    QString sql;
    for (int i = 0; i < names.size(); ++i) {
        QString quoted = names[i];
        // Doubles single quotes for the SQL literal, so the name a'b is written as 'a''b'.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        // Rows are numbered from 1. For {"Hall", "Lobby"}, Lobby gets device ID "2" and a host
        // ending in .2, as startupRows checks.
        sql += QStringLiteral("INSERT INTO CCenterCtrlProperty (cccp_ProjectName, cccp_HostIP, "
                              "cccp_DeviceID) VALUES ('%1', '10.0.0.%2', '%2');")
                   .arg(quoted)
                   .arg(i + 1);
        // Only names the program accepts get a folder with one page image. Names such as "..", "."
        // or "" are registered with no folder of their own.
        if (CenterControl::isValidProjectName(names[i])) {
            QVERIFY(QDir().mkpath(centerControl() + names[i] + QStringLiteral("/Pic/1")));
            QVERIFY(FileContent::put(centerControl() + names[i] + QStringLiteral("/Pic/1/1_1.png"), "P"));
        }
    }
    // Every insert goes in one sqlite3 call, after all folders exist.
    QVERIFY(sqlite3(registry(), sql).ok);
}

void TestCDlgCenterControlSetting::clickRow(int row)
{
    // Clicks the host-IP column, because column 0 is covered by the button widget. A click there
    // selects the row and, as deleteFourthOfFive shows, checks its button.
    const QRect cell = table()->visualRect(table()->model()->index(row, 2));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestCDlgCenterControlSetting::sentinelsSurvive()
{
    // The program-folder sentinel must keep its exact bytes.
    QCOMPARE(FileContent::bytesOf(m_folder->filePath(QStringLiteral("sentinel.txt"))),
             QByteArray("program folder"));
    QCOMPARE(FileContent::bytesOf(centerControl() + QStringLiteral("sentinel.txt")),
             QByteArray("center control"));
    // The registry itself must also remain after any deletion.
    QVERIFY(QFile::exists(registry()));
}

void TestCDlgCenterControlSetting::importWritesProjectFolder()
{
    makePicked(QStringLiteral("Hall.KRB"));
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    // The answerer clicks btnOK on any box that opens within 4000 ms. A clean import opens none,
    // so answered() stays false, and the box text is printed if one did open.
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 4000);
    m_dialog->importProject(picked(QStringLiteral("Hall.KRB")));
    QVERIFY2(!answerer.answered(), qPrintable(answerer.seenText()));
    // Once the import returns, no progress window is left open.
    QCOMPARE(progressValue(), -1);

    const QString project = centerControl() + QStringLiteral("Hall/");
    // From kTwoPagesSql: image (1, 0, "P1") becomes page image Pic/1/1_1.png. Images (5, 1, "x")
    // and (5, 2, "y") become Pic/1/obj/5_1.png and 5_2.png, because object 5 is on page 1. Page 2
    // has no object, so its obj folder is empty.
    QCOMPARE(treeOf(project),
             (QStringList{"Pic/", "Pic/1/", "Pic/1/1_1.png", "Pic/1/obj/", "Pic/1/obj/5_1.png",
                          "Pic/1/obj/5_2.png", "Pic/2/", "Pic/2/2_1.png", "Pic/2/obj/",
                          "touchctrl.db"}));
    // The project's database is a byte-for-byte copy of the picked file.
    QVERIFY(sameBytes(project + QStringLiteral("touchctrl.db"), picked(QStringLiteral("Hall.KRB"))));
    QVERIFY(pickedUnchanged(QStringLiteral("Hall.KRB")));
    const QStringList images{"Pic/1/1_1.png=P1", "Pic/1/obj/5_1.png=x", "Pic/1/obj/5_2.png=y",
                             "Pic/2/2_1.png=P2"};
    for (const QString &entry : images)
        QCOMPARE(FileContent::bytesOf(project + entry.section('=', 0, 0)), entry.section('=', 1).toLatin1());
    // Host IP and device ID come from the export's single ProjectEx row.
    QCOMPARE(sqlite3(registry(), QLatin1String(kRowsSql)).output,
             QStringLiteral("Hall|192.168.1.50|7\n"));

    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("Hall"));
    // A row added by an import carries no item flags at all.
    QCOMPARE(table()->item(0, 1)->flags(), Qt::NoItemFlags);
    QCOMPARE(table()->item(0, 2)->text(), QStringLiteral("192.168.1.50"));
    QCOMPARE(table()->item(0, 3)->text(), QStringLiteral("7"));
    // The first project of an empty table is the one the simulator starts on.
    QVERIFY(radio(0)->isChecked());
    QCOMPARE(m_dialog->getSelectedProjectName(), QStringLiteral("Hall"));
    sentinelsSurvive();
}

void TestCDlgCenterControlSetting::importThroughFileDialog()
{
    forgeRegistry({QStringLiteral("Stage")});
    makePicked(QStringLiteral("Hall.KRB"));
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    m_dialog->show();
    const QString file = picked(QStringLiteral("Hall.KRB"));

    // Cancelled: nothing happens.
    ModalAnswerer answerer;
    // Rejects whatever modal appears, which here is the file dialog.
    answerer.answerWith([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    m_dialog->findChild<QPushButton *>("btnImport")->click();
    QVERIFY(answerer.answered());
    QCOMPARE(table()->rowCount(), 1);

    // Answers the file dialog with the picked path, as if the operator chose it.
    answerer.answerWith(ModalAnswerer::chooseFile(file));
    m_dialog->findChild<QPushButton *>("btnImport")->click();
    QVERIFY(answerer.answered());
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(table()->item(1, 1)->text(), QStringLiteral("Hall"));
    // A project added to a table with rows leaves the check mark where it was.
    QVERIFY(radio(0)->isChecked());
    QVERIFY(!radio(1)->isChecked());
    QVERIFY(QFile::exists(centerControl() + QStringLiteral("Hall/touchctrl.db")));
}

void TestCDlgCenterControlSetting::refusedImportsChangeNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kind"); // export, design, nopages, noprojectex
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // The progress bar's value when the box appears. -1 means the name was refused before a
    // progress window existed, and 20 means the refusal came after the bar reached 20. The 0 of
    // the ProjectEx row is never compared, since no box is expected for it.
    QTest::addColumn<int>("progressAtMessage");

    // makePicked adds the ColorInfo table for this row only, which marks the export as coming from
    // the design tool.
    QTest::newRow("design tool project")
        << "Design.KRB" << "design" << "Error"
        << QStringLiteral("The project maybe Skorvel project，not ！请在Skorvel V1.9.1.9以上（包括V1.9.1.9）"
                          "版本中的菜单栏中File->Save As Quorvane Simulator Project中导出工程.")
        << 20;
    // SetOfPages is left out and no rows are added at all.
    QTest::newRow("no SetOfPages") << "NoPages.KRB" << "nopages" << "Error"
                                   << "ErrorCode：0x00005" << 20;
    QTest::newRow("space in name") << "Lobby Panel.KRB" << "export" << "Warning"
                                   << kSpaceMessage << -1;
    // The project name is the file name without ".KRB", so ".KRB" yields the empty name.
    QTest::newRow("empty name") << ".KRB" << "export" << "Warning"
                                << "Center control project name \"\" cannot be a folder name, "
                                   "please rename!"
                                << -1;
    // The same rule turns "...KRB" into "..".
    QTest::newRow("name ..") << "...KRB" << "export" << "Warning"
                             << "Center control project name \"..\" cannot be a folder name, "
                                "please rename!"
                             << -1;
    // An export whose ProjectEx has no row is refused with no box at all.
    QTest::newRow("ProjectEx without row") << "Empty.KRB" << "noprojectex" << QString()
                                           << QString() << 0;
}

void TestCDlgCenterControlSetting::refusedImportsChangeNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(int, progressAtMessage);

    QString sql = QString::fromLatin1(kTwoPagesSql);
    QStringList omit;
    if (kind == QLatin1String("nopages")) {
        omit << QStringLiteral("SetOfPages");
        // With no rows added, the export keeps only its empty tables.
        sql.clear();
    } else if (kind == QLatin1String("noprojectex")) {
        // Runs after the inserts, so it also removes the row makeSimulatorProject writes into
        // ProjectEx.
        sql += QStringLiteral("DELETE FROM ProjectEx;");
    }
    makePicked(fileName, sql, omit, kind == QLatin1String("design"));
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    // Taken after the dialog is built, because building it can create the registry (see the
    // registry check in fullDiskImportTakesEverythingBack).
    const QStringList before = treeOf(m_folder->path());

    ModalAnswerer answerer;
    int progress = 0;
    answerer.answerWith([&progress](QWidget *box) {
        // The value is read before btnOK is clicked, while the progress window, if any, is still
        // up.
        progress = progressValue();
        ModalAnswerer::clickObject(QStringLiteral("btnOK"))(box);
    }, 4000);
    m_dialog->importProject(picked(fileName));
    // A box must come exactly for the rows that name a message.
    QCOMPARE(answerer.answered(), !message.isEmpty());
    if (!message.isEmpty()) {
        const QStringList texts = boxTexts(answerer.seenText());
        QVERIFY2(texts.contains(title) && texts.contains(message), qPrintable(answerer.seenText()));
        QCOMPARE(progress, progressAtMessage);
    }
    QCOMPARE(progressValue(), -1);
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(sqlite3(registry(), QLatin1String(kRowsSql)).output, QString());
    // The same tree as before: no project folder and no partial copy remain.
    QCOMPARE(treeOf(m_folder->path()), before);
    QVERIFY(pickedUnchanged(fileName));
    sentinelsSurvive();
}

void TestCDlgCenterControlSetting::secondImportIsADuplicate()
{
    makePicked(QStringLiteral("Hall.KRB"));
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    m_dialog->importProject(picked(QStringLiteral("Hall.KRB")));
    const QStringList before = treeOf(m_folder->path());
    // Marks the first import's copy, so a second import that overwrote it would show.
    QVERIFY(sqlite3(centerControl() + QStringLiteral("Hall/touchctrl.db"),
                    QStringLiteral("UPDATE ProjectEx SET Project_HostIP = 'edited';"))
                .ok);

    ModalAnswerer answerer;
    int progress = 0;
    answerer.answerWith([&progress](QWidget *box) {
        progress = progressValue();
        ModalAnswerer::clickObject(QStringLiteral("btnOK"))(box);
    }, 4000);
    m_dialog->importProject(picked(QStringLiteral("Hall.KRB")));
    QVERIFY(answerer.answered());
    QVERIFY2(boxTexts(answerer.seenText()).contains(QString::fromUtf8(kDuplicateMessage)),
             qPrintable(answerer.seenText()));
    // The duplicate is found only after the progress bar has reached 20.
    QCOMPARE(progress, 20);
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(sqlite3(registry(), QLatin1String(kRowsSql)).output,
             QStringLiteral("Hall|192.168.1.50|7\n"));
    QCOMPARE(treeOf(m_folder->path()), before);
    // The project's copy keeps what was written into it.
    QCOMPARE(sqlite3(centerControl() + QStringLiteral("Hall/touchctrl.db"),
                     QStringLiteral("SELECT Project_HostIP FROM ProjectEx;"))
                 .output,
             QStringLiteral("edited\n"));
    QVERIFY(pickedUnchanged(QStringLiteral("Hall.KRB")));
}

void TestCDlgCenterControlSetting::existingFolderTakesBackRegistration()
{
    makePicked(QStringLiteral("Hall.KRB"));
    // A project folder that already exists, holding a file of its own.
    QVERIFY(QDir().mkpath(centerControl() + QStringLiteral("Hall")));
    QVERIFY(FileContent::put(centerControl() + QStringLiteral("Hall/notes.txt"), "keep"));
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    const QStringList before = treeOf(m_folder->path());

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 4000);
    m_dialog->importProject(picked(QStringLiteral("Hall.KRB")));
    QVERIFY(answerer.answered());
    QVERIFY2(boxTexts(answerer.seenText()).contains(QStringLiteral("Error")),
             qPrintable(answerer.seenText()));
    // No registry row is left, although the import ran until it met the folder.
    QCOMPARE(sqlite3(registry(), QLatin1String(kRowsSql)).output, QString());
    QCOMPARE(table()->rowCount(), 0);
    // notes.txt and the folder stay exactly as they were.
    QCOMPARE(treeOf(m_folder->path()), before);
    QVERIFY(pickedUnchanged(QStringLiteral("Hall.KRB")));
}

void TestCDlgCenterControlSetting::fullDiskImportTakesEverythingBack()
{
    SmallDisk disk;
    QString why;
    // Skipped, with SmallDisk's reason, wherever the small disk cannot be mounted.
    if (!disk.mount(&why))
        QSKIP(qPrintable(why));
    g_strAppDir = disk.path();
    // Restores g_strAppDir on every exit, including a failed QVERIFY, so cleanup() and later slots
    // work in the program folder.
    const auto restore = qScopeGuard([this] { g_strAppDir = m_folder->path(); });
    const QString folder = disk.path() + QStringLiteral("CenterControl/");
    QVERIFY(QDir().mkpath(folder));
    // A picked file larger than the room left: the registry row and the
    // folders fit, the copy does not.
    makePicked(QStringLiteral("Hall.KRB"),
               QString::fromLatin1(kTwoPagesSql)
                   + QStringLiteral("INSERT INTO ImageList VALUES (9, 0, zeroblob(400000));"));
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    // The dialog's construction has already made the registry on the small disk.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("Pjt.CntrCtrl")));
    // Filled only now, after the registry exists, so that the copy is the step that fails.
    QVERIFY(disk.fill(128 * 1024));

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 4000);
    m_dialog->importProject(picked(QStringLiteral("Hall.KRB")));

    QVERIFY(answerer.answered());
    QVERIFY2(boxTexts(answerer.seenText()).contains(QStringLiteral("Error")), qPrintable(answerer.seenText()));
    QVERIFY2(answerer.seenText().contains(QStringLiteral("cannot be written")), qPrintable(answerer.seenText()));
    QCOMPARE(sqlite3(folder + QStringLiteral("Pjt.CntrCtrl"), QLatin1String(kRowsSql)).output, QString());
    QCOMPARE(table()->rowCount(), 0);
    // Only the registry is left; the Hall folder and its Pic tree are gone.
    QCOMPARE(treeOf(folder), QStringList{"Pjt.CntrCtrl"});

    // With the room given back, the same dialog imports the same file and no box opens within 2000
    // ms.
    disk.release();
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 2000);
    m_dialog->importProject(picked(QStringLiteral("Hall.KRB")));
    QVERIFY2(!answerer.answered(), qPrintable(answerer.seenText()));
    QCOMPARE(table()->rowCount(), 1);
    QVERIFY(sameBytes(folder + QStringLiteral("Hall/touchctrl.db"), picked(QStringLiteral("Hall.KRB"))));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("Hall/Pic/1/obj/5_2.png")));
}

void TestCDlgCenterControlSetting::unopenableRegistryIsTold_data()
{
    QTest::addColumn<QString>("kind");   // folder, file, unreadable
    QTest::addColumn<QString>("action"); // open, import, button
    for (const char *kind : {"folder", "file", "unreadable"}) {
        // Nine rows, each kind with each action, named like "folder, open".
        for (const char *action : {"open", "import", "button"})
            QTest::addRow("%s, %s", kind, action) << kind << action;
    }
}

// A registry that cannot be opened is said once, when the dialog opens or an
// import starts; nothing is read, asked or written. A folder standing at the
// registry's path, or a file at the place of "CenterControl", stops the open
// for every user; a folder without any access stops it for the user, not
// for root.
void TestCDlgCenterControlSetting::unopenableRegistryIsTold()
{
    QFETCH(QString, kind);
    QFETCH(QString, action);
    if (kind == QLatin1String("unreadable"))
        RUN_AS_ORDINARY_USER();
    makePicked(QStringLiteral("Hall.KRB"));
    const QFileDevice::Permissions access = QFile::permissions(centerControl());
    // Puts the old permission bits back on any exit, so later steps and the folder's removal can
    // reach inside again.
    const auto restore = qScopeGuard([this, access] { QFile::setPermissions(centerControl(), access); });
    if (kind == QLatin1String("folder")) {
        // A folder now stands where the registry file should be.
        QVERIFY(QDir().mkdir(registry()));
    } else if (kind == QLatin1String("file")) {
        QVERIFY(QDir(centerControl()).removeRecursively());
        // A file now stands where the CenterControl folder should be.
        QVERIFY(FileContent::put(m_folder->filePath(QStringLiteral("CenterControl")), "not a folder"));
    } else {
        // An empty set of permissions takes away every access bit.
        QVERIFY(QFile::setPermissions(centerControl(), {}));
    }
    // Built after the damage, so for "open" the box is due when it is shown.
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    const QStringList before = treeOf(m_folder->path());

    ModalAnswerer answerer;
    bool fileDialog = false;
    int progress = 0;
    answerer.answerWith([&](QWidget *box) {
        // Only the last modal seen is recorded. Any file dialog is rejected so that the slot
        // cannot hang on it.
        fileDialog = qobject_cast<QFileDialog *>(box) != nullptr;
        progress = progressValue();
        if (fileDialog)
            qobject_cast<QDialog *>(box)->reject();
        else
            ModalAnswerer::clickObject(QStringLiteral("btnOK"))(box);
    }, 4000);
    if (action == QLatin1String("open"))
        m_dialog->show();
    else if (action == QLatin1String("import"))
        m_dialog->importProject(picked(QStringLiteral("Hall.KRB")));
    else
        m_dialog->findChild<QPushButton *>("btnImport")->click();
    // Waits, because on the "open" path the box can come after show() returns.
    QTRY_VERIFY(answerer.answered());

    // The registry must be found unopenable before the operator is asked for a file.
    QVERIFY(!fileDialog);
    const QStringList texts = boxTexts(answerer.seenText());
    QVERIFY2(texts.contains(QStringLiteral("Error")), qPrintable(answerer.seenText()));
    QVERIFY2(answerer.seenText().contains(QStringLiteral("The center-control registry "))
                 && answerer.seenText().contains(QStringLiteral(" cannot be opened: "))
                 && answerer.seenText().contains(QStringLiteral("Pjt.CntrCtrl")),
             qPrintable(answerer.seenText()));
    // The box must come before any progress window is shown.
    QCOMPARE(progress, -1);

    // Said once: nothing else follows.
    ModalAnswerer second;
    // A second answerer waits 700 ms; it must time out without seeing any box.
    second.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 700);
    // Loops until either a box is answered or the wait runs out.
    QTRY_VERIFY(second.answered() || second.timedOut());
    QVERIFY2(!second.answered(), qPrintable(second.seenText()));
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(progressValue(), -1);
    QCOMPARE(treeOf(m_folder->path()), before);
    QVERIFY(pickedUnchanged(QStringLiteral("Hall.KRB")));
}

void TestCDlgCenterControlSetting::editWritesRegistryAndCopy_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("registryRows");
    QTest::addColumn<QString>("copyRows");

    // Both ProjectEx rows of the copy take the typed value, while the other column keeps each
    // row's own value.
    QTest::newRow("host IP") << 2 << "172.16.0.9" << "Hall|172.16.0.9|7\n"
                             << "172.16.0.9|7\n172.16.0.9|8\n";
    // A quote in the typed text must reach both databases intact.
    QTest::newRow("device ID") << 3 << "A'1" << "Hall|192.168.1.50|A'1\n"
                               << "192.168.1.50|A'1\n10.0.0.2|A'1\n";
}

void TestCDlgCenterControlSetting::editWritesRegistryAndCopy()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, registryRows);
    QFETCH(QString, copyRows);

    makePicked(QStringLiteral("Hall.KRB"),
               QString::fromLatin1(kTwoPagesSql)
                   + QStringLiteral("INSERT INTO ProjectEx VALUES ('10.0.0.2', '8');"));
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    m_dialog->importProject(picked(QStringLiteral("Hall.KRB")));
    QCOMPARE(table()->rowCount(), 1);

    const QPoint cell = table()->visualRect(table()->model()->index(0, column)).center();
    // A click, then a double click, opens the cell's editor, which is looked up as a line edit in
    // the viewport.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cell);
    QLineEdit *editor = nullptr;
    QTRY_VERIFY((editor = table()->viewport()->findChild<QLineEdit *>()) && editor->isVisible());
    // Selecting all first makes the typed text replace the old value.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);

    // The view takes the typed text from the editor after the key.
    QTRY_COMPARE(table()->item(0, column)->text(), typed);
    // Only the edited column of the registry row changes.
    QCOMPARE(sqlite3(registry(), QLatin1String(kRowsSql)).output, registryRows);
    QCOMPARE(sqlite3(centerControl() + QStringLiteral("Hall/touchctrl.db"),
                     QStringLiteral("SELECT * FROM ProjectEx;"))
                 .output,
             copyRows);
    // The edit touches the project's copy, never the picked file.
    QVERIFY(pickedUnchanged(QStringLiteral("Hall.KRB")));
}

void TestCDlgCenterControlSetting::startupRows()
{
    // No project yet: nothing to delete and nothing to start.
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    QCOMPARE(table()->rowCount(), 0);
    // With no rows, the delete button starts disabled and no project is selected.
    QVERIFY(!m_dialog->findChild<QPushButton *>("btnDeleteRow")->isEnabled());
    QCOMPARE(m_dialog->getSelectedProjectName(), QString());
    // Dropped before the registry is forged, since a dialog reads its rows when it is built.
    m_dialog.reset();

    forgeRegistry({QStringLiteral("Hall"), QStringLiteral("Lobby")});
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    QCOMPARE(table()->rowCount(), 2);
    // The first row loaded is checked at start.
    QVERIFY(radio(0)->isChecked());
    QVERIFY(!radio(1)->isChecked());
    QCOMPARE(m_dialog->getSelectedProjectName(), QStringLiteral("Hall"));
    QCOMPARE(table()->item(1, 2)->text(), QStringLiteral("10.0.0.2"));
    QCOMPARE(table()->item(1, 3)->text(), QStringLiteral("2"));
    const Qt::ItemFlags nameFlags = table()->item(1, 1)->flags();
    // Name cells of loaded rows can be selected but not edited; host IP cells can be edited.
    QVERIFY(nameFlags & Qt::ItemIsSelectable);
    QVERIFY(!(nameFlags & Qt::ItemIsEditable));
    QVERIFY(table()->item(1, 2)->flags() & Qt::ItemIsEditable);

    // The buttons are exclusive, so checking Lobby unchecks Hall.
    radio(1)->click();
    QVERIFY(!radio(0)->isChecked());
    QCOMPARE(m_dialog->getSelectedProjectName(), QStringLiteral("Lobby"));
}

void TestCDlgCenterControlSetting::deleteFourthOfFive()
{
    const QStringList names{"A", "B", "C", "D", "E"};
    forgeRegistry(names);
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Clicking the fourth row, D, also checks its button.
    clickRow(3);
    QVERIFY(radio(3)->isChecked());
    auto *deleteButton = m_dialog->findChild<QPushButton *>("btnDeleteRow");
    QVERIFY(deleteButton->isEnabled());
    QTest::mouseClick(deleteButton, Qt::LeftButton);

    // With D, index 3 of 5, gone, the row above it (index 2, C) becomes current, selected and
    // checked.
    QCOMPARE(table()->rowCount(), 4);
    QCOMPARE(table()->currentRow(), 2);
    QCOMPARE(table()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table()->selectionModel()->selectedRows().first().row(), 2);
    QVERIFY(radio(2)->isChecked());
    QCOMPARE(m_dialog->getSelectedProjectName(), QStringLiteral("C"));
    QCOMPARE(sqlite3(registry(), QStringLiteral("SELECT cccp_ProjectName FROM CCenterCtrlProperty;"))
                 .output,
             QStringLiteral("A\nB\nC\nE\n"));
    // Only D's folder is removed.
    QCOMPARE(QDir(centerControl()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"A", "B", "C", "E"}));
    sentinelsSurvive();
}

void TestCDlgCenterControlSetting::deleteKeyNeedsAClickedRow()
{
    forgeRegistry({QStringLiteral("Hall"), QStringLiteral("Lobby")});
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    table()->setFocus();
    // The Delete key does nothing while no row has been clicked, even with the table focused.
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(sqlite3(registry(), QStringLiteral("SELECT count(*) FROM CCenterCtrlProperty;")).output,
             QStringLiteral("2\n"));

    // Once a row was clicked, the key deletes it; the first row stays current.
    clickRow(0);
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("Lobby"));
    // The checked row was deleted and no other row takes the check, so no project is selected.
    QVERIFY(!radio(0)->isChecked());
    QCOMPARE(m_dialog->getSelectedProjectName(), QString());
    QVERIFY(!QFile::exists(centerControl() + QStringLiteral("Hall")));
    // Lobby's folder and its image stay.
    QVERIFY(QFile::exists(centerControl() + QStringLiteral("Lobby/Pic/1/1_1.png")));
}

void TestCDlgCenterControlSetting::deletionStaysInsideCenterControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("..") << "..";
    QTest::newRow(".") << ".";
    QTest::newRow("empty") << "";
    // Each name would resolve to a folder outside a project's own if it were used in a path.
    QTest::newRow("climbing path") << "x/../..";
    QTest::newRow("link to the program folder") << "link";
}

void TestCDlgCenterControlSetting::deletionStaysInsideCenterControl()
{
    QFETCH(QString, name);
    if (name == QLatin1String("link"))
        QVERIFY(QFile::link(m_folder->path(), centerControl() + name));
    // The odd name is row 0, the one clicked; Hall is kept as a second row.
    forgeRegistry({name, QStringLiteral("Hall")});
    // Taken before the dialog runs, so any removal the deletion made would show as a difference.
    const QStringList before = treeOf(m_folder->path());
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    clickRow(0);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("btnDeleteRow"), Qt::LeftButton);

    // The row goes; no folder outside a project's own is touched.
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(sqlite3(registry(), QStringLiteral("SELECT cccp_ProjectName FROM CCenterCtrlProperty;"))
                 .output,
             QStringLiteral("Hall\n"));
    QCOMPARE(treeOf(m_folder->path()), before);
    sentinelsSurvive();
}

void TestCDlgCenterControlSetting::keysAndClosing()
{
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Neither Escape nor Return closes the dialog.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    QVERIFY(m_dialog->isVisible());
    // Only btnOK and btnCloseDialog hide it.
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    m_dialog->show();
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("btnCloseDialog"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
}

void TestCDlgCenterControlSetting::languageChange()
{
    m_dialog = std::make_unique<CDlgCenterControlSetting>();
    auto *title = m_dialog->findChild<QLabel *>("lblTitle");
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    // Qt delivers the language change to widgets as an event, so the new text is waited for with
    // QTRY.
    QApplication::installTranslator(&chinese);
    const QString translated = chinese.translate("CDlgCenterControlSetting", "Center Control Property");
    // A missing entry would make translate() return an empty string and prove nothing.
    QVERIFY(!translated.isEmpty());
    QTRY_COMPARE(title->text(), translated);
    QCOMPARE(table()->horizontalHeaderItem(1)->text(),
             chinese.translate("CDlgCenterControlSetting", "Project Name"));
    QApplication::removeTranslator(&chinese);
    QTRY_COMPARE(title->text(), QStringLiteral("Center Control Property"));
    // With the translator removed, the English texts return, and btnOK reads "Yes".
    QCOMPARE(m_dialog->findChild<QPushButton *>("btnOK")->text(), QStringLiteral("Yes"));
}

void TestCDlgCenterControlSetting::startSimulator_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Hall";
    // The name must reach the simulator as one argument, never through a shell.
    QTest::newRow("shell characters stay one argument") << "Hall; touch x $(id)";
}

void TestCDlgCenterControlSetting::startSimulator()
{
    QFETCH(QString, name);
    const QString record = m_desktop->filePath(QStringLiteral("started.txt"));
    const QString stub = centerControl() + QStringLiteral("Simulator.exe");
    // The script made by makeSimulatorStub sits at the path startSimulator runs:
    // CenterControl/Simulator.exe.
    QVERIFY(makeSimulatorStub(stub, record));

    QVERIFY(CenterControl::startSimulator(name));
    // The record is written whole once the script ends, so its existence means the run is
    // complete; the wait is up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    // The script writes its working folder with links resolved, so the comparison uses the
    // canonical path.
    const QString canonical = QFileInfo(centerControl()).canonicalFilePath();
    // The expected record is the working folder, the count "1", and the name, one per line.
    QCOMPARE(QString::fromUtf8(FileContent::bytesOf(record)), canonical + "\n1\n" + name + "\n");
    // No x was created, so "touch x" was never run.
    QVERIFY(!QFile::exists(centerControl() + QStringLiteral("x")));
}

void TestCDlgCenterControlSetting::missingSimulatorIsReported()
{
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 4000);
    // The fresh CenterControl folder has no Simulator.exe, so startSimulator returns false and
    // shows an error box naming the file.
    QVERIFY(!CenterControl::startSimulator(QStringLiteral("Hall")));
    QVERIFY(answerer.answered());
    const QStringList texts = boxTexts(answerer.seenText());
    QVERIFY2(texts.contains(QStringLiteral("Error")), qPrintable(answerer.seenText()));
    QVERIFY2(answerer.seenText().contains(QStringLiteral("Simulator.exe")),
             qPrintable(answerer.seenText()));
}

// Creates the QApplication the widgets need and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCDlgCenterControlSetting)
#include "tst_cdlgcentercontrolsetting.moc"
