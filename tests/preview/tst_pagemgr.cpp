// The preview pager: inputs cut into pages of four, page moves that stop at
// both ends, a tile's input replaced on the current page, a stored page
// index outside the pages, and the page setup written into the project.

#include "preview/cvideopreviewwidgetmgr.h"

#include "app/cdatabaseproject.h"
#include "app/globals.h"

#include "programfolder.h"
#include "sqlite3tool.h"

#include <QtTest>

using Page = CVideoPreviewWidgetMgr::Page;

// Each private slot is one test. QtTest runs cleanup after every test function, so each test gets
// the singleton manager back with no pages and index 0.
class TestPageMgr : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void split_data();
    void split();
    void rebuildReplacesAppendAdds();
    void moves_data();
    void moves();
    void movesWithoutPages();
    void setInputAt_data();
    void setInputAt();
    void setCurrentPage_data();
    void setCurrentPage();
    void destroyGivesNewInstance();
    void saveAllToDB();
    void saveOnUnreadableFileWritesNothing();
    void failedSaveLeavesNoRows();
};

namespace {
// Returns the inputs 1..n in order. It returns an empty list for n of 0 or less, which gives the
// "none" and zero-page cases.
QList<int> ports(int n)
{
    QList<int> list;
    for (int i = 1; i <= n; ++i)
        list.append(i);
    return list;
}
} // namespace

void TestPageMgr::cleanup()
{
    // The manager is a singleton. Destroying it here means the next getInstance starts with no
    // pages. Clearing the project path keeps one test's project file from carrying into the next.
    CVideoPreviewWidgetMgr::destroyInstance();
    g_strProjectFile.clear();
}

// Inputs fill pages of four in order, and the last page may be short. For example, 9 inputs give
// {1..4}, {5..8}, {9}. Zero inputs give no page at all.
void TestPageMgr::split_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<QList<Page>>("pages");
    QTest::newRow("none") << 0 << QList<Page>();
    QTest::newRow("3") << 3 << QList<Page>({{1, 2, 3}});
    QTest::newRow("4") << 4 << QList<Page>({{1, 2, 3, 4}});
    QTest::newRow("8") << 8 << QList<Page>({{1, 2, 3, 4}, {5, 6, 7, 8}});
    QTest::newRow("9") << 9 << QList<Page>({{1, 2, 3, 4}, {5, 6, 7, 8}, {9}});
}

void TestPageMgr::split()
{
    QFETCH(int, inputs);
    QFETCH(QList<Page>, pages);
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    mgr->rebuildPages(ports(inputs));
    QCOMPARE(mgr->getPages(), pages);
    QCOMPARE(mgr->getPageCount(), pages.size());
    // A rebuild always starts on page 0, even when there are no pages; then the current page is
    // null.
    QCOMPARE(mgr->getCurrentIndex(), 0);
    if (pages.isEmpty())
        QVERIFY(!mgr->getCurrentPage());
    else
        QCOMPARE(*mgr->getCurrentPage(), pages.first());
}

void TestPageMgr::rebuildReplacesAppendAdds()
{
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    mgr->appendPages({10, 11, 12, 13, 14});
    // This moves to index 1, so the next check shows that rebuildPages resets the index to 0 as
    // well as replacing the pages.
    mgr->nextPage();
    mgr->rebuildPages({20, 21});
    QCOMPARE(mgr->getPages(), QList<Page>({{20, 21}}));
    QCOMPARE(mgr->getCurrentIndex(), 0);
    // Appending does not top up the short last page. {30} becomes a page of its own after {20,
    // 21}.
    mgr->appendPages({30});
    QCOMPARE(mgr->getPages(), QList<Page>({{20, 21}, {30}}));
    // Rebuilding from an empty list clears every page, and the current page becomes null.
    mgr->rebuildPages({});
    QVERIFY(mgr->getPages().isEmpty());
    QVERIFY(!mgr->getCurrentPage());
}

// Nine inputs give three pages: indexes 0 and 1 hold four inputs each, and index 2 holds {9}. Both
// moves stop at the ends, so "nnn" stays on index 2 and "l" stays on index 0.
void TestPageMgr::moves_data()
{
    QTest::addColumn<QString>("steps");   // n next, l last
    QTest::addColumn<int>("index");
    QTest::addColumn<Page>("returned");
    QTest::newRow("next") << "n" << 1 << Page({5, 6, 7, 8});
    QTest::newRow("to the last page") << "nn" << 2 << Page({9});
    QTest::newRow("next on the last page stays") << "nnn" << 2 << Page({9});
    QTest::newRow("last on page 0 stays") << "l" << 0 << Page({1, 2, 3, 4});
    // "nn" reaches index 2 and "l" steps back one, to index 1. lastPage moves to the previous
    // page.
    QTest::newRow("there and back") << "nnl" << 1 << Page({5, 6, 7, 8});
}

void TestPageMgr::moves()
{
    QFETCH(QString, steps);
    QFETCH(int, index);
    QFETCH(Page, returned);
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    mgr->appendPages(ports(9));
    // This starts null, so a row with no steps would fail the QVERIFY below; every row has at
    // least one step.
    Page *last = nullptr;
    for (QChar step : steps)
        last = step == QLatin1Char('n') ? mgr->nextPage() : mgr->lastPage();
    QVERIFY(last);
    QCOMPARE(*last, returned);
    QCOMPARE(mgr->getCurrentIndex(), index);
    // This compares pointers: the moves return the manager's current page itself, not a copy.
    QCOMPARE(mgr->getCurrentPage(), last);
}

// With no pages, both moves return null and the index stays 0.
void TestPageMgr::movesWithoutPages()
{
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    QVERIFY(!mgr->nextPage());
    QVERIFY(!mgr->lastPage());
    QCOMPARE(mgr->getCurrentIndex(), 0);
}

void TestPageMgr::setInputAt_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("set");
    QTest::addColumn<Page>("page");
    QTest::newRow("first") << 0 << true << Page({40, 6});
    QTest::newRow("last of the page") << 1 << true << Page({5, 40});
    // Six inputs give the pages {1, 2, 3, 4} and {5, 6}. Index 1 has only two entries, so position
    // 3 is out of range and the page keeps {5, 6}.
    QTest::newRow("beyond a page of 2") << 3 << false << Page({5, 6});
    QTest::newRow("negative") << -1 << false << Page({5, 6});
}

void TestPageMgr::setInputAt()
{
    QFETCH(int, position);
    QFETCH(bool, set);
    QFETCH(Page, page);
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    // With no pages there is no current page, so setInputAt fails before any page exists.
    QVERIFY(!mgr->setInputAt(0, 40));   // no current page yet
    mgr->appendPages({1, 2, 3, 4, 5, 6});
    mgr->nextPage();
    QCOMPARE(mgr->setInputAt(position, 40), set);
    QCOMPARE(*mgr->getCurrentPage(), page);
    // Only the current page changes; page 0 keeps its inputs.
    QCOMPARE(mgr->getPages().first(), Page({1, 2, 3, 4}));
}

void TestPageMgr::setCurrentPage_data()
{
    QTest::addColumn<int>("pageCount");   // pages of 4, 4, ... made from 4 * n - 3 ports
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("current");     // -1: no page current
    QTest::newRow("second page") << 2 << 1 << 1;
    // A stored index outside 0..pageCount-1 falls back to page 0. With no pages at all, it leaves
    // no current page and the index at 0.
    QTest::newRow("no stored page (-1): the first") << 2 << -1 << 0;
    QTest::newRow("just past the pages: the first") << 2 << 2 << 0;
    QTest::newRow("far past the pages: the first") << 2 << 5 << 0;
    QTest::newRow("past the pages without pages: none") << 0 << 5 << -1;
}

// A page outside the list never stays current: both moves go on from the
// page made current.
void TestPageMgr::setCurrentPage()
{
    QFETCH(int, pageCount);
    QFETCH(int, index);
    QFETCH(int, current);
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    // 4n-3 ports make exactly n pages, the last holding one port. For example, pageCount 2 gives 5
    // ports, which become {1, 2, 3, 4} and {5}. pageCount 0 gives 0 ports.
    mgr->appendPages(ports(pageCount > 0 ? 4 * pageCount - 3 : 0));
    const QList<Page> pages = mgr->getPages();
    QCOMPARE(pages.size(), pageCount);
    // setCurrentPage only moves the index; the comparison below checks that the pages are
    // unchanged.
    mgr->setCurrentPage(index);
    QCOMPARE(mgr->getPages(), pages);
    // Here no page is current. Editing and both moves must fail and leave the index at 0.
    if (current < 0) {
        QVERIFY(!mgr->getCurrentPage());
        QCOMPARE(mgr->getCurrentIndex(), 0);
        QVERIFY(!mgr->setInputAt(0, 99));
        QVERIFY(!mgr->nextPage());
        QVERIFY(!mgr->lastPage());
        return;
    }
    QCOMPARE(mgr->getCurrentIndex(), current);
    QVERIFY(mgr->getCurrentPage());
    QCOMPARE(*mgr->getCurrentPage(), pages.at(current));
    // Forward to the last page and back to the first, one page a move.
    for (int i = current + 1; i < pageCount; ++i) {
        QCOMPARE(*mgr->nextPage(), pages.at(i));
        QCOMPARE(mgr->getCurrentIndex(), i);
    }
    // The forward loop ends on index pageCount-1, so stepping back starts at pageCount-2. For
    // example, with pageCount 2 and current 1, the forward loop is skipped and one lastPage
    // reaches index 0.
    for (int i = pageCount - 2; i >= 0; --i) {
        QCOMPARE(*mgr->lastPage(), pages.at(i));
        QCOMPARE(mgr->getCurrentIndex(), i);
    }
}

// After destroyInstance, getInstance gives a manager with no pages and no current page, even
// though the old one was on page 1.
void TestPageMgr::destroyGivesNewInstance()
{
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    QCOMPARE(CVideoPreviewWidgetMgr::getInstance(), mgr);
    mgr->appendPages(ports(6));
    mgr->nextPage();
    CVideoPreviewWidgetMgr::destroyInstance();
    mgr = CVideoPreviewWidgetMgr::getInstance();
    QVERIFY(mgr->getPages().isEmpty());
    QCOMPARE(mgr->getCurrentIndex(), 0);
    QVERIFY(!mgr->getCurrentPage());
    CVideoPreviewWidgetMgr::destroyInstance();
    CVideoPreviewWidgetMgr::destroyInstance();   // twice is harmless
}

void TestPageMgr::saveAllToDB()
{
    ProgramFolder folder;
    g_strProjectFile = folder.projectFolder() + QStringLiteral("pages.QXW");
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    mgr->appendPages({1, 2, 3, 4, 5});
    // The current index is now 1, so vp_CurID is expected to be 1.
    mgr->nextPage();

    QVERIFY(mgr->saveAllToDB());

    // There is one row per input across both pages, with vpp_OneVideo counting 0..4 in input order
    // and vpp_OutPort 0 for each.
    QCOMPARE(sqlite3Text(g_strProjectFile,
                         "SELECT vpp_OneVideo, vpp_InPort, vpp_OutPort FROM CVideoPreviewProperty "
                         "ORDER BY vpp_ID"),
             QStringLiteral("0|1|0\n1|2|0\n2|3|0\n3|4|0\n4|5|0"));
    QCOMPARE(sqlite3Text(g_strProjectFile,
                         "SELECT vp_TotalPageCount, vp_CurID, vp_IsShow FROM CVideoPreview"),
             QStringLiteral("2|1|0"));

    // After moving back to page 0, saving only the current page brings vp_CurID down to 0.
    mgr->setCurrentPage(0);
    QVERIFY(mgr->saveCurrentPageToDB());
    QCOMPARE(sqlite3Text(g_strProjectFile, "SELECT vp_CurID FROM CVideoPreview"), QStringLiteral("0"));
}

void TestPageMgr::saveOnUnreadableFileWritesNothing()
{
    ProgramFolder folder;
    g_strProjectFile = folder.projectFolder() + QStringLiteral("notes.QXW");
    QFile text(g_strProjectFile);
    QVERIFY(text.open(QIODevice::WriteOnly));
    // These 4096 bytes do not form an SQLite database, so the save must fail, and the check below
    // shows the file was left byte for byte as it was.
    text.write(QByteArray(4096, 'x'));
    text.close();
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    mgr->appendPages({1});
    QVERIFY(!mgr->saveAllToDB());
    QVERIFY(text.open(QIODevice::ReadOnly));
    QCOMPARE(text.readAll(), QByteArray(4096, 'x'));
}

// The page rows and the page-count row go in together or not at all.
void TestPageMgr::failedSaveLeavesNoRows()
{
    ProgramFolder folder;
    g_strProjectFile = folder.projectFolder() + QStringLiteral("refusing.QXW");
    { CDataBaseProject db(g_strProjectFile); db.close(); }
    // The CDataBaseProject scope creates and closes the project file; the trigger needs the
    // CVideoPreview table it made. The trigger then aborts every insert into that table. A save
    // that failed part way would leave CVideoPreviewProperty rows behind, and the count of 0 rules
    // that out.
    QVERIFY(sqlite3(g_strProjectFile, "CREATE TRIGGER refuse BEFORE INSERT ON CVideoPreview "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END;").ok);
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    mgr->appendPages({1, 2, 3});
    QVERIFY(!mgr->saveAllToDB());
    QCOMPARE(sqlite3Text(g_strProjectFile, "SELECT COUNT(*) FROM CVideoPreviewProperty"), QStringLiteral("0"));
}

// QTEST_MAIN supplies main, which creates the application and runs TestPageMgr. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPageMgr)
#include "tst_pagemgr.moc"
