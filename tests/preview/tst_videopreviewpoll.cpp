// The preview tiles and the panel's project tables and page polling, in a
// main window linked to a device on this machine: the tiles' drag data and
// full screen, renamed inputs, the preview tables a save writes and an open
// reads, and the page-polling dialog.

#include "helper_previewwindow.h"
#include "modalanswerer.h"
#include "sqlite3tool.h"

#include "app/cdatabaseproject.h"
#include "app/configkeys.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"
#include "preview/cdlgpreviewvideopollsetting.h"
#include "preview/cvideopreviewitem.h"
#include "preview/cvideopreviewwidget.h"
#include "preview/cvideopreviewwidgetmgr.h"
#include "preview/playcontroller.h"
#include "protocol/creplytargets.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"

#include <QDataStream>
#include <QFile>
#include <QGroupBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidgetItem>
#include <QtTest>

#include <cstring>
#include <memory>

// Each case gets a fresh window from PreviewWindow through init() and cleanup(). The helpers it
// supplies (w(), tile(), panel(), button(), the connecting and page-turn waits) are the only way
// these cases reach the window.
class TestVideoPreviewPoll : public QObject, public PreviewWindow
{
    Q_OBJECT

private slots:
    // The window is built before every case and torn down after it, so no case inherits another's
    // user, link, pages or open project.
    void init() { setUpWindow(); }
    void cleanup() { tearDownWindow(); }
    void dragData_data();
    void dragData();
    void doubleClickTogglesFullScreen();
    void renameRetitlesTheTilesOfThePort();
    void saveAndReopenHidesThePreview();
    void storedPageOutsideThePagesOpensTheFirst_data();
    void storedPageOutsideThePagesOpensTheFirst();
    void pollStartRefusals_data();
    void pollStartRefusals();
    void pollStartsAndWrapsToTheFirstPage();
    void pollStopsWhenTheLinkIsLost();
};

// A drag needs a nonzero input port and a user type that allows it. The "Guest" row (user level 0)
// and the input-0 row both yield no drag data, whether or not a player exists.
void TestVideoPreviewPoll::dragData_data()
{
    QTest::addColumn<QString>("userType");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("withPlayer");
    QTest::addColumn<bool>("draggable");
    QTest::newRow("no player: handle 0") << "Administrators" << 5 << false << true;
    QTest::newRow("player: its handle") << "User" << 5 << true << true;
    QTest::newRow("no input") << "Administrators" << 0 << true << false;
    QTest::newRow("user level 0") << "Guest" << 5 << true << false;
}

void TestVideoPreviewPoll::dragData()
{
    QFETCH(QString, userType);
    QFETCH(int, input);
    QFETCH(bool, withPlayer);
    QFETCH(bool, draggable);
    // Only the user type varies between rows. The other current-user fields are left empty.
    w().setCurrentUser(1, QStringLiteral("someone"), userType, {}, {}, {});
    CVideoPreviewItem *item = tile(1);
    item->m_inputPort = input;
    if (withPlayer)
        item->playMedia();
    // createDragData returns null when the tile may not be dragged. The unique_ptr owns whatever
    // QMimeData it hands back.
    const std::unique_ptr<QMimeData> data(item->createDragData());
    QCOMPARE(bool(data), draggable);
    if (!data)
        return;
    // The payload in kDragFormat is two qint32 values in QDataStream order: the player handle,
    // then the input port. With no player the handle is 0. So the first row reads handle 0, port
    // 5.
    QByteArray bytes = data->data(QLatin1String(CVideoPreviewItem::kDragFormat));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    qint32 handle = -1;
    qint32 port = -1;
    stream >> handle >> port;
    QCOMPARE(stream.status(), QDataStream::Ok);
    QCOMPARE(port, input);
    QCOMPARE(handle, withPlayer ? item->player()->playerHandle() : 0);
    if (withPlayer)
        QCOMPARE(PlayController::fromPlayerHandle(handle), item->player());
}

// The first double click makes the tile a top-level full-screen window. The second puts it back in
// its panel as a sub-window. QTRY waits for each change, since it need not be immediate.
void TestVideoPreviewPoll::doubleClickTogglesFullScreen()
{
    CVideoPreviewItem *item = tile(0);
    QTest::mouseDClick(item, Qt::LeftButton);
    QTRY_VERIFY(item->isFullScreen());
    QVERIFY(item->isWindow());
    QTest::mouseDClick(item, Qt::LeftButton);
    QTRY_VERIFY(!item->isFullScreen());
    QVERIFY(!item->isWindow());
    QCOMPARE(item->windowFlags() & Qt::WindowType_Mask, Qt::SubWindow);
}

// With inputs 1 to 4 on the first page, port 3 sits on tile index 2. Renaming its tree item and
// emitting si_ReName(3) retitles that tile only.
void TestVideoPreviewPoll::renameRetitlesTheTilesOfThePort()
{
    QVERIFY(connectAndScan({1, 2, 3, 4}, {21, 22, 23, 24}));
    QVERIFY(showFirstPage());
    QTreeWidgetItem *item = nullptr;
    QTRY_VERIFY((item = g_pTreeWidgetSignalMgr->getItemByPort(3)) != nullptr);
    item->setText(0, QStringLiteral("Lobby camera"));
    emit panel()->si_ReName(3);
    QCOMPARE(tile(2)->title(), QStringLiteral("Lobby camera"));
    QVERIFY(tile(1)->title() != QStringLiteral("Lobby camera"));
}

// Nine inputs make three pages of four, four and one. sl_nextPage makes page 1 current, so the
// saved row reads "3|1|0": three pages, current page 1, preview not shown.
void TestVideoPreviewPoll::saveAndReopenHidesThePreview()
{
    panel()->initPageData({1, 2, 3, 4, 5, 6, 7, 8, 9});
    QVERIFY(waitForPageTurnPause());
    panel()->sl_nextPage();
    QVERIFY(w().saveProject());
    QCOMPARE(sqlite3Text(g_strProjectFile, "SELECT vp_TotalPageCount, vp_CurID, vp_IsShow FROM CVideoPreview"),
             QStringLiteral("3|1|0"));
    // Each property row is slot index, input port and output port. The nine slots hold inputs 1 to
    // 9 in order.
    QCOMPARE(sqlite3Text(g_strProjectFile, "SELECT group_concat(vpp_OneVideo || ':' || vpp_InPort || ':' || "
                                           "vpp_OutPort, ' ') FROM CVideoPreviewProperty"),
             QStringLiteral("0:1:0 1:2:0 2:3:0 3:4:0 4:5:0 5:6:0 6:7:0 7:8:0 8:9:0"));
    // A second save rewrites the tables, never adds to them.
    QVERIFY(w().saveProject());
    // The count after the second save is still 9, not 18.
    QCOMPARE(sqlite3Text(g_strProjectFile, "SELECT COUNT(*) FROM CVideoPreviewProperty"), QStringLiteral("9"));

    // Opening the copy shows that the stored shown flag 0 hides the group box. Page 1 is restored,
    // so tile 0 shows input 5, the first input of page 1. Its player is either made or pending.
    const QString copy = m_folder->projectFolder() + QStringLiteral("copy.pjt");
    QVERIFY(QFile::copy(g_strProjectFile, copy));
    QVERIFY(!w().getVideoPreviewGroupBox()->isHidden());
    QVERIFY(w().openProjectFile(copy));
    QVERIFY(w().getVideoPreviewGroupBox()->isHidden());
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    QCOMPARE(mgr->getPages().size(), 3);
    QCOMPARE(mgr->getCurrentIndex(), 1);
    QCOMPARE(tile(0)->m_inputPort, 5);
    QVERIFY(tile(0)->isPlayMediaPending() || tile(0)->player());
}

// The file's six inputs make two pages, indexes 0 and 1. Both stored pages, 5 and 2, lie outside
// them.
void TestVideoPreviewPoll::storedPageOutsideThePagesOpensTheFirst_data()
{
    QTest::addColumn<int>("storedPage");
    QTest::newRow("page 5 of two") << 5;
    QTest::newRow("just past the pages") << 2;
}

// A file from elsewhere or edited by hand: its stored page is not among its
// pages. The pager opens on the first page and both buttons step through.
void TestVideoPreviewPoll::storedPageOutsideThePagesOpensTheFirst()
{
    QFETCH(int, storedPage);
    // The buttons show another project's pages before the open: page 2 of 3.
    panel()->initPageData({1, 2, 3, 4, 5, 6, 7, 8, 9});
    QVERIFY(waitForPageTurnPause());
    panel()->sl_nextPage();
    QVERIFY(button("lastButton")->isEnabled() && button("nextButton")->isEnabled());

    const QString file = m_folder->projectFolder() + QStringLiteral("stored.pjt");
    {
        // Constructing CDataBaseProject on a new file creates the program's tables empty. It is
        // closed inside the block before the sqlite3 tool writes to the file.
        CDataBaseProject db(file);   // the program's tables, empty
        db.close();
    }
    // The file gets a two-page preview with the row's stored page, shown flag 1, and inputs 11 to
    // 16 in slots 0 to 5.
    const Sqlite3Result made = sqlite3(
        file, QStringLiteral("INSERT INTO CVideoPreview (vp_TotalPageCount, vp_CurID, vp_IsShow) "
                             "VALUES (2, %1, 1);"
                             "INSERT INTO CVideoPreviewProperty (vpp_OneVideo, vpp_InPort, vpp_OutPort) "
                             "VALUES (0, 11, 0), (1, 12, 0), (2, 13, 0), (3, 14, 0), (4, 15, 0), (5, 16, 0);")
                  .arg(storedPage));
    QVERIFY2(made.ok, qPrintable(made.errors));
    QVERIFY(w().openProjectFile(file));

    const auto inputs = [this] {
        QList<int> shown;
        for (int i = 0; i < 4; ++i)
            shown << tile(i)->m_inputPort;
        return shown;
    };
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    // The file opens on page 0. The back button is disabled and blank, and the next button reads
    // "2", the one-based number of the page it turns to.
    QCOMPARE(mgr->getCurrentIndex(), 0);
    QCOMPARE(inputs(), QList<int>({11, 12, 13, 14}));
    QVERIFY(!button("lastButton")->isEnabled());
    QCOMPARE(button("lastButton")->text(), QStringLiteral(" "));
    QVERIFY(button("nextButton")->isEnabled());
    QCOMPARE(button("nextButton")->text(), QStringLiteral("2"));

    // Every page turn in this file waits on waitForPageTurnPause first.
    QVERIFY(waitForPageTurnPause());
    button("nextButton")->click();
    QCOMPARE(mgr->getCurrentIndex(), 1);
    QCOMPARE(inputs(), QList<int>({15, 16, 13, 14}));   // a page of two: tiles 2 and 3 keep theirs
    QVERIFY(!button("nextButton")->isEnabled());
    QVERIFY(button("lastButton")->isEnabled());
    QCOMPARE(button("lastButton")->text(), QStringLiteral("1"));

    QVERIFY(waitForPageTurnPause());
    button("lastButton")->click();
    QCOMPARE(mgr->getCurrentIndex(), 0);
    QCOMPARE(inputs(), QList<int>({11, 12, 13, 14}));
    QVERIFY(!button("lastButton")->isEnabled());
    QVERIFY(button("nextButton")->isEnabled());
    QCOMPARE(button("nextButton")->text(), QStringLiteral("2"));
}

// The rows cover each refusal. No link refuses first. Two inputs fit one page and are refused. An
// interval of 1 second is refused, as polling needs at least 2.
void TestVideoPreviewPoll::pollStartRefusals_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("message");
    QTest::newRow("not connected") << false << QList<int>{1, 2, 3, 4, 5} << 5
                                   << "No connection to the host device to refresh!Please connect host devices.";
    QTest::newRow("one page") << true << QList<int>{1, 2} << 5 << "The input card number must be greater than 1.";
    QTest::newRow("one second") << true << QList<int>{1, 2, 3, 4, 5} << 1 << "Round tour for at least 2 seconds!";
}

// Fill the page table, set the seconds, then press start. The message box must show the row's
// text, and polling must not have begun.
void TestVideoPreviewPoll::pollStartRefusals()
{
    QFETCH(bool, connected);
    QFETCH(QList<int>, inputs);
    QFETCH(int, seconds);
    if (connected)
        QVERIFY(connectPeer());
    panel()->initPageData(inputs);
    CDlgPreviewVideoPollSetting *dialog = w().getPreviewPollDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    dialog->fillPageTable();
    dialog->findChild<QSpinBox *>(QStringLiteral("m_pSpinSecond"))->setValue(seconds);
    // The answerer is armed before the click that raises the modal box. It presses btnOK and keeps
    // the box's text for the check.
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnBeginOrStop"))->click();
    QVERIFY(answerer.answered());
    QFETCH(QString, message);
    QVERIFY2(answerer.seenText().contains(message), qPrintable(answerer.seenText()));
    QVERIFY(!dialog->isPolling());
}

void TestVideoPreviewPoll::pollStartsAndWrapsToTheFirstPage()
{
    // Nine inputs on outputs 21 to 24 give three table rows. Row 0 lists "1,2,3,4" and row 2 lists
    // only "9".
    QVERIFY(connectAndScan({1, 2, 3, 4, 5, 6, 7, 8, 9}, {21, 22, 23, 24}));
    CDlgPreviewVideoPollSetting *dialog = w().getPreviewPollDialog();
    dialog->fillPageTable();
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("m_pTabWidget"));
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1,2,3,4"));
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("9"));
    auto *minutes = dialog->findChild<QSpinBox *>(QStringLiteral("m_pSpinMinute"));
    auto *seconds = dialog->findChild<QSpinBox *>(QStringLiteral("m_pSpinSecond"));
    auto *start = dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnBeginOrStop"));
    // One minute and zero seconds come to an interval of 60000 ms. While polling, the table and
    // both spin boxes are locked and the button reads "Stop".
    minutes->setValue(1);
    seconds->setValue(0);
    start->click();
    QVERIFY(dialog->isPolling());
    QCOMPARE(dialog->pollIntervalMs(), 60000);
    QVERIFY(!table->isEnabled() && !minutes->isEnabled() && !seconds->isEnabled());
    QCOMPARE(start->text(), QStringLiteral("Stop"));

    // The steps: 1, 2, then back to 0, each turning a page on the device.
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    receivedWithin(100);
    // sl_RegularRoundTour is called directly rather than waiting out the 60 s timer. Pages step 1,
    // 2, then wrap to 0, and the table's current row follows each step.
    for (int expected : {1, 2, 0}) {
        QVERIFY(waitForPageTurnPause());
        dialog->sl_RegularRoundTour();
        QCOMPARE(mgr->getCurrentIndex(), expected);
        QCOMPARE(table->currentRow(), expected);
    }
    // Page 0 came back through page 1 as the current page.
    QCOMPARE(receivedOnce("4V24."), QByteArray("5V21.6V22.7V23.8V24.9V21.1V21.2V22.3V23.4V24."));
    QCOMPARE(tile(0)->m_inputPort, 1);

    // A second click stops polling and unlocks the table and spin boxes.
    start->click();
    QVERIFY(!dialog->isPolling());
    QVERIFY(table->isEnabled() && minutes->isEnabled() && seconds->isEnabled());
}

// Polling runs every 2000 ms. The link is then dropped, and the disconnection box must stop
// polling, reset the button to "Start" and unlock the table.
void TestVideoPreviewPoll::pollStopsWhenTheLinkIsLost()
{
    QVERIFY(connectPeer());
    panel()->initPageData({1, 2, 3, 4, 5, 6, 7, 8, 9});
    CDlgPreviewVideoPollSetting *dialog = w().getPreviewPollDialog();
    dialog->fillPageTable();
    dialog->findChild<QSpinBox *>(QStringLiteral("m_pSpinSecond"))->setValue(2);
    dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnBeginOrStop"))->click();
    QVERIFY(dialog->isPolling());
    QCOMPARE(dialog->pollIntervalMs(), 2000);

    w().dlgCommunicate()->disconnectDevice();
    ModalAnswerer answerer;
    // The answerer is armed after the disconnect and given 5000 ms. QTRY waits just as long for it
    // to answer.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(answerer.answered(), 5000);
    QVERIFY2(answerer.seenText().contains(QStringLiteral(
                 "Disconnected with the host device, please check whether already connected devices!")),
             qPrintable(answerer.seenText()));
    QTRY_VERIFY(!dialog->isPolling());
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnBeginOrStop"))->text(), QStringLiteral("Start"));
    QVERIFY(dialog->findChild<QTableWidget *>(QStringLiteral("m_pTabWidget"))->isEnabled());
}

QTEST_MAIN(TestVideoPreviewPoll)
#include "tst_videopreviewpoll.moc"
