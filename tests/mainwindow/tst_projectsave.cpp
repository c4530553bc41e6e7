// Saving and exporting the project: Save with nothing changed leaves the
// file as it was, the save's progress dialog runs its six steps and clears
// no flag, the export's names, version stamp and copy, and exports onto the
// current project or a place that cannot be written.

#include "helper_mainwindow.h"
#include "helper_projectfiles.h"

#include "app/cdatabaseproject.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "inputs/ctreewidgetsignal.h"
#include "mainwindow/widget.h"

#include "ordinaryusercopy.h"
#include "requiredcase.h"
#include "sqlite3tool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The rows of the tables a save of the inputs alone must leave alone (the
// wall rows without the zoom values, which every save writes).
const QString kOtherTables = QStringLiteral(
    "SELECT 'walls', group_concat(ID||':'||SP_ScreenWallNum||':'||SP_Row||':'||SP_Column||':'||SP_MarginPix) "
    "FROM CScreenParameters UNION ALL SELECT 'outputs', group_concat(com_ID||':'||com_Name) FROM COutMatrix "
    "UNION ALL SELECT 'windows', COUNT(*) FROM CCurOpenWindowItemProperty "
    "UNION ALL SELECT 'plans', group_concat(cpomn_ID||':'||cpomn_PlanName) FROM CPlanOutMatrixName");

// Gives the row count and the joined versions, so "1|…" means exactly one stamp row; a second
// stamp would read 2.
const QString kVersionQuery = QStringLiteral("SELECT COUNT(*) || '|' || group_concat(project_Version) FROM CProjectEx");

} // namespace

// Each test gets its own folder with current.qxw, logged in as Administrators and with flags
// cleared, so file listings start from that one file.
class TestProjectSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveWithNothingChangedKeepsTheFile();
    void saveRunsSixStepsAndClearsNoFlag();
    void exportNames_data();
    void exportNames();
    void twoExportsStampOnce();
    void exportReplacesAnExistingFile();
    void exportOntoTheCurrentProject_data();
    void exportOntoTheCurrentProject();
    void failedExportIsReported();
    void exportThroughTheButton();
    void saveRewritesOnlyTheFlaggedParts();
    void failedSaveKeepsFileAndFlag_data();
    void failedSaveKeepsFileAndFlag();
    void exportAndOpenStopAfterAFailedSave();
    void saveOfTheWallsRewritesTheWallTables();
    void failedWallSaveKeepsTheWallRows();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Sorted names of the folder's files, so comparisons do not depend on directory order; these
    // lists show what an export created or left out.
    QStringList folderEntries() const
    {
        QStringList names = QDir(m_dir->path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_current;
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestProjectSave::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_current = path(QStringLiteral("current.qxw"));
    {
        CDataBaseProject db(m_current);
        db.close();
    }
    g_strProjectFile = m_current;
    m_fixture = std::make_unique<MainWindowFixture>();
    m_fixture->login(QStringLiteral("Administrators"));
    g_pProjectModified->clear();
}

void TestProjectSave::cleanup()
{
    m_fixture.reset();
    g_pProjectModified->clear();
    m_dir.reset();
}

void TestProjectSave::saveWithNothingChangedKeepsTheFile()
{
    const QByteArray before = fileBytes(m_current);
    QVERIFY(!before.isEmpty());
    bool progressShown = false;
    QTimer watch;
    // A 1 ms timer scans the top-level widgets for a visible progress dialog while the click and
    // the 30 ms wait run.
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            progressShown |= qobject_cast<CDlgSavePjtProgress *>(w) && w->isVisible();
    });
    watch.start(1);
    m_fixture->button(QStringLiteral("saveProjectButton"))->click();
    QTest::qWait(30);
    QVERIFY(!progressShown);
    // Byte equality means no save ran at all, since every save writes the walls' zoom values.
    QCOMPARE(fileBytes(m_current), before);
}

void TestProjectSave::saveRunsSixStepsAndClearsNoFlag()
{
    // All six flags are raised, so every part has something to save.
    g_pProjectModified->inputsModified = true;
    g_pProjectModified->outputsModified = true;
    g_pProjectModified->wallsModified = true;
    g_pProjectModified->groupsModified = true;
    g_pProjectModified->matrixPlansModified = true;
    g_pProjectModified->jointPlansModified = true;

    // The total bar as the operator sees it between the steps.
    QList<int> totals;
    int range = -1;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!qobject_cast<CDlgSavePjtProgress *>(w) || !w->isVisible())
                continue;
            const auto *bar = w->findChild<QProgressBar *>(QStringLiteral("m_TotalProgress"));
            range = bar->maximum();
            // Only changes are recorded, so a bar that holds one value over many ticks adds one
            // entry.
            if (totals.isEmpty() || totals.last() != bar->value())
                totals << bar->value();
        }
    });
    watch.start(1);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_fixture->widget().saveProject());
    // Seven pauses of 10 ms.
    QVERIFY(clock.elapsed() >= 70);
    watch.stop();
    // The total bar ranges over 6, ends at 6 and never goes backwards.
    QCOMPARE(range, 6);
    QVERIFY(!totals.isEmpty());
    QCOMPARE(totals.last(), 6);
    QVERIFY(std::is_sorted(totals.begin(), totals.end()));
    // The progress dialog is gone once saveProject returns.
    QVERIFY(m_fixture->widget().findChildren<CDlgSavePjtProgress *>().isEmpty());
    // saveProject itself clears none of the six flags; in the other tests, flags fall only when
    // Save runs through the button or through saveModifiedProject.
    QVERIFY(g_pProjectModified->inputsModified && g_pProjectModified->outputsModified
            && g_pProjectModified->wallsModified && g_pProjectModified->groupsModified
            && g_pProjectModified->matrixPlansModified && g_pProjectModified->jointPlansModified);
}

void TestProjectSave::exportNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // With no suffix, .QXW is appended. A .qxw suffix in any case becomes lower-case .qxw. Any
    // other suffix is kept with .QXW appended. A name ending in qxw without a dot is kept as it
    // is.
    QTest::newRow("no suffix") << "backup" << "backup.QXW";
    QTest::newRow("upper-case suffix") << "x.QXW" << "x.qxw";
    QTest::newRow("mixed-case suffix") << "y.QxW" << "y.qxw";
    QTest::newRow("another suffix") << "a.txt" << "a.txt.QXW";
    QTest::newRow("ends in qxw without a dot") << "planqxw" << "planqxw";
}

void TestProjectSave::exportNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    MessageCatcher catcher;
    QVERIFY(m_fixture->widget().exportProjectTo(path(chosen)));
    QCOMPARE(catcher.count(), 0);
    QStringList expected{QStringLiteral("current.qxw"), written};
    expected.sort();
    QCOMPARE(folderEntries(), expected);
    // The export holds one stamp row. Its bytes also equal the current file's, so the current
    // project carries the same stamp.
    QCOMPARE(sqlite3Text(path(written), kVersionQuery), QStringLiteral("1|V1.0.22(05)"));
    QCOMPARE(fileBytes(path(written)), fileBytes(m_current));
}

void TestProjectSave::twoExportsStampOnce()
{
    QVERIFY(m_fixture->widget().exportProjectTo(path(QStringLiteral("first"))));
    QVERIFY(m_fixture->widget().exportProjectTo(path(QStringLiteral("second"))));
    // After two exports the current file still has one stamp row; the second export does not add
    // another.
    QCOMPARE(sqlite3Text(m_current, kVersionQuery), QStringLiteral("1|V1.0.22(05)"));
    QCOMPARE(sqlite3Text(path(QStringLiteral("second.QXW")), kVersionQuery), QStringLiteral("1|V1.0.22(05)"));
    // A project stamped by another version keeps its stamp.
    sqlite3(m_current, QStringLiteral("UPDATE CProjectEx SET project_Version = 'V0.9';"));
    QVERIFY(m_fixture->widget().exportProjectTo(path(QStringLiteral("third"))));
    QCOMPARE(sqlite3Text(path(QStringLiteral("third.QXW")), kVersionQuery), QStringLiteral("1|V0.9"));
}

void TestProjectSave::exportReplacesAnExistingFile()
{
    const QString target = path(QStringLiteral("old.QXW"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older export");
    old.close();
    QVERIFY(m_fixture->widget().exportProjectTo(path(QStringLiteral("old"))));
    // An unrelated file under the target name is overwritten with the project's bytes.
    QCOMPARE(fileBytes(target), fileBytes(m_current));
    // Only old.QXW: choosing "old" writes to the existing name and creates no old.qxw beside it.
    QCOMPARE(folderEntries(), QStringList({"current.qxw", "old.QXW"}));
}

void TestProjectSave::exportOntoTheCurrentProject_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("link");
    QTest::newRow("its own name") << "current.qxw" << false;
    // Under the suffix rule, current.QXW maps to current.qxw, which is the current project itself.
    QTest::newRow("its name before the suffix rule") << "current.QXW" << false;
    QTest::newRow("a symbolic link to it") << "link.qxw" << true;
}

void TestProjectSave::exportOntoTheCurrentProject()
{
    QFETCH(QString, chosen);
    QFETCH(bool, link);
    if (link)
        QVERIFY(QFile::link(m_current, path(chosen)));
    const QStringList before = folderEntries();
    MessageCatcher catcher;
    QVERIFY(m_fixture->widget().exportProjectTo(path(chosen)));
    QCOMPARE(catcher.count(), 0);
    QCOMPARE(folderEntries(), before);
    // A link keeps being a link rather than being replaced by a copy.
    QCOMPARE(QFileInfo(path(chosen)).isSymLink(), link);
    // Saved and stamped in place.
    QCOMPARE(sqlite3Text(m_current, kVersionQuery), QStringLiteral("1|V1.0.22(05)"));
    // The export saved in place: five wall rows, and a stamp in the current file.
    QCOMPARE(sqlite3Text(m_current, QStringLiteral("SELECT COUNT(*) FROM CScreenParameters")), QStringLiteral("5"));
}

void TestProjectSave::failedExportIsReported()
{
    // The parent folder does not exist, so nothing can be written there.
    const QString target = path(QStringLiteral("missing-folder/backup"));
    MessageCatcher catcher;
    QVERIFY(!m_fixture->widget().exportProjectTo(target));
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Error"));
    QVERIFY(catcher.lastText().contains(QStringLiteral("could not be exported")));
    // A failed export leaves no partial file in the folder.
    QCOMPARE(folderEntries(), QStringList({"current.qxw"}));
}

void TestProjectSave::exportThroughTheButton()
{
    // The chosen name has no suffix, so the button writes viaButton.QXW.
    answerFileDialog(path(QStringLiteral("viaButton")));
    m_fixture->button(QStringLiteral("exportProjectButton"))->click();
    QCOMPARE(folderEntries(), QStringList({"current.qxw", "viaButton.QXW"}));
    // A cancelled dialog exports nothing.
    answerFileDialog(QString());
    m_fixture->button(QStringLiteral("exportProjectButton"))->click();
    QCOMPARE(folderEntries(), QStringList({"current.qxw", "viaButton.QXW"}));
}

void TestProjectSave::saveRewritesOnlyTheFlaggedParts()
{
    QVERIFY(sqlite3(m_current, QStringLiteral("INSERT INTO COutMatrix(com_PortOut,com_Name) VALUES (1,'Out1');"
                                              "INSERT INTO CPlanOutMatrixName(cpomn_PlanName) VALUES ('Morning');"
                                              "INSERT INTO CInputItem(cii_Port,cii_Name) VALUES (9,'old');"))
                .ok);
    // The snapshot is taken before the tree changes, holding the seeded output, plan and walls.
    const QString others = sqlite3Text(m_current, kOtherTables);
    // Creating the default inputs raises the inputs flag, which is checked next.
    m_fixture->widget().getSignalTree()->createDefaultInputItems(3);
    QVERIFY(g_pProjectModified->inputsModified);
    // Cleared so that the inputs are the only flagged part.
    g_pProjectModified->wallsModified = false;

    MessageCatcher catcher;
    m_fixture->button(QStringLiteral("saveProjectButton"))->click();
    QCOMPARE(catcher.count(), 0);
    // The tree's inputs replace the old row.
    QCOMPARE(sqlite3Text(m_current, QStringLiteral("SELECT COUNT(*) || '|' || SUM(cii_Name = 'old') FROM CInputItem")),
             QStringLiteral("%1|0").arg(g_pTreeWidgetSignalMgr->items.size()));
    QCOMPARE(sqlite3Text(m_current, kOtherTables), others);
    // Saving through the button clears every flag, unlike a direct saveProject.
    QVERIFY(!g_pProjectModified->any());
}

void TestProjectSave::failedSaveKeepsFileAndFlag_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("an insert aborted by a trigger") << false;
    QTest::newRow("a read-only project file") << true;
}

void TestProjectSave::failedSaveKeepsFileAndFlag()
{
    QFETCH(bool, readOnly);
    // Root writes through file modes, and not every machine lets it set the
    // immutable attribute: the read-only row runs as an ordinary user.
    if (readOnly)
        RUN_AS_ORDINARY_USER();
    // For the read-only row, "AND NOT 1" makes the trigger never fire, so the failure comes from
    // the file mode alone. For the other row, "AND NOT 0" aborts the insert of port 2.
    QVERIFY(sqlite3(m_current, QStringLiteral("INSERT INTO CInputItem(cii_Port,cii_Name) VALUES (9,'old');"
                                              "CREATE TRIGGER refuse BEFORE INSERT ON CInputItem "
                                              "WHEN NEW.cii_Port = 2 AND NOT %1 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                   .arg(readOnly ? 1 : 0))
                .ok);
    if (readOnly && !setReadOnly(m_current, true))
        SKIP_UNLESS_REQUIRED(kRequireOtherUser, QStringLiteral("this system cannot make the file read-only"));
    m_fixture->widget().getSignalTree()->createDefaultInputItems(3);
    // Taken after the tree changes, which do not write the file.
    const QByteArray before = fileBytes(m_current);

    MessageCatcher catcher;
    m_fixture->button(QStringLiteral("saveProjectButton"))->click();
    // Write permission is restored right after the click, before any check can fail and leave the
    // file read-only for cleanup.
    if (readOnly)
        setReadOnly(m_current, false);
    QVERIFY(catcher.count() >= 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Error"));
    // The inputs' saver tells its failure itself; a read-only file also
    // refuses the preview tables, which the last box names.
    QVERIFY(catcher.lastText().contains(readOnly ? QStringLiteral("video preview") : QStringLiteral("inputs")));
    // The walls' zoom values follow every save; a read-only file takes nothing.
    if (readOnly)
        QCOMPARE(fileBytes(m_current), before);
    // Only the seeded port 9 remains, so the inputs already rewritten before the refusal were
    // rolled back.
    QCOMPARE(sqlite3Text(m_current, QStringLiteral("SELECT group_concat(cii_Port) FROM CInputItem")),
             QStringLiteral("9"));
    QVERIFY(g_pProjectModified->inputsModified);
}

void TestProjectSave::exportAndOpenStopAfterAFailedSave()
{
    // The trigger refuses every input insert, so the save that the export runs first must fail.
    QVERIFY(sqlite3(m_current, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CInputItem "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"))
                .ok);
    m_fixture->widget().getSignalTree()->createDefaultInputItems(2);
    MessageCatcher catcher;
    QVERIFY(!m_fixture->widget().exportProjectTo(path(QStringLiteral("copy"))));
    QCOMPARE(folderEntries(), QStringList({"current.qxw"}));
    // No stamp row: a failed save stops the export before any stamp is written.
    QCOMPARE(sqlite3Text(m_current, QStringLiteral("SELECT COUNT(*) FROM CProjectEx")), QStringLiteral("0"));

    // Open asks for no file after a failed save.
    const int told = catcher.count();
    QVERIFY(told >= 1);
    // A sentinel. If the Open dialog were shown, answerFileDialog would overwrite it with the
    // dialog's start folder.
    QString folder = QStringLiteral("not asked");
    answerFileDialog(QString(), &folder);
    m_fixture->button(QStringLiteral("openProjectButton"))->click();
    // Gives any dialog the click might queue time to appear before the sentinel is checked.
    QTest::qWait(50);
    QCOMPARE(folder, QStringLiteral("not asked"));
    // At least one new message, so Open reports the failure instead of stopping silently.
    QVERIFY(catcher.count() > told);
    QCOMPARE(g_strProjectFile, m_current);
    QVERIFY(g_pProjectModified->inputsModified);
}

void TestProjectSave::saveOfTheWallsRewritesTheWallTables()
{
    QVERIFY(sqlite3(m_current, QStringLiteral("INSERT INTO CInputItem(cii_Port,cii_Name) VALUES (9,'old');")).ok);
    const QString inputs = sqlite3Text(m_current, QStringLiteral("SELECT * FROM CInputItem"));
    // The wall IDs are captured so the save can be seen deleting and reinserting the wall rows
    // rather than updating them.
    const QString wallIds = sqlite3Text(m_current, QStringLiteral("SELECT group_concat(ID) FROM CScreenParameters"));
    const int margins[Widget::kWallCount] = {1, 2, 3, 4, 5};
    m_fixture->widget().setWallMargins(margins);
    g_pProjectModified->wallsModified = true;

    MessageCatcher catcher;
    m_fixture->button(QStringLiteral("saveProjectButton"))->click();
    QCOMPARE(catcher.count(), 0);
    QVERIFY(!g_pProjectModified->any());
    QCOMPARE(sqlite3Text(m_current, QStringLiteral("SELECT * FROM CInputItem")), inputs);
    // The IDs change, so the wall rows were written anew.
    QVERIFY(sqlite3Text(m_current, QStringLiteral("SELECT group_concat(ID) FROM CScreenParameters")) != wallIds);
    QCOMPARE(sqlite3Text(m_current, QStringLiteral("SELECT group_concat(SP_ScreenWallNum || ':' || SP_MarginPix) "
                                                   "FROM CScreenParameters")),
             QStringLiteral("1:1,2:2,3:3,4:4,5:5"));
    // The zoom values follow the save.
    QCOMPARE(sqlite3Text(m_current, QStringLiteral("SELECT COUNT(*) FROM CScreenParameters "
                                                   "WHERE SP_OpenWindowZoom IS NULL OR SP_DirectConnectZoom IS NULL")),
             QStringLiteral("0"));
}

void TestProjectSave::failedWallSaveKeepsTheWallRows()
{
    // Only wall 4's insert is refused. Walls 1 to 3 are written before it, so the unchanged table
    // shows that their inserts were rolled back too.
    QVERIFY(sqlite3(m_current, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CScreenParameters "
                                              "WHEN NEW.SP_ScreenWallNum = 4 BEGIN SELECT RAISE(ABORT, 'refused'); END;"))
                .ok);
    const QString walls = sqlite3Text(m_current, QStringLiteral("SELECT * FROM CScreenParameters"));
    g_pProjectModified->wallsModified = true;
    MessageCatcher catcher;
    QVERIFY(!m_fixture->widget().saveProject());
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Error"));
    QVERIFY(catcher.lastText().contains(QStringLiteral("walls and windows")));
    // Every wall row, zoom values included, stays as it was, and the walls flag stays raised.
    QCOMPARE(sqlite3Text(m_current, QStringLiteral("SELECT * FROM CScreenParameters")), walls);
    QVERIFY(g_pProjectModified->wallsModified);
}

QTEST_MAIN(TestProjectSave)
#include "tst_projectsave.moc"
