// The screen resolution dialog in a main window on a project of its own: the
// list kept in Config.ini, the sliders, Add through the timing dialog,
// Delete, and OK, which sends the changed walls' sizes to a device on this
// machine and writes all five walls into the project.

#include "devicepeer.h"
#include "modalanswerer.h"
#include "programfolder.h"
#include "sqlite3tool.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "app/startup.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"
#include "splice/cdlgaddresolutionsetting.h"
#include "splice/cdlgsplicesetresolution.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/csceneopenwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QDropEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The built-in list of 13 entries, sorted by width and then by height, so slider positions run 0
// to 12: 800*600 is position 0, 1280*720 is position 2 and 1920*1080 is position 11. Tests compare
// joined lists against this text, so its order matters.
const QString kStandard = QStringLiteral(
    "800*600:1024*768:1280*720:1280*768:1280*800:1280*960:1280*1024:1360*768:1366*768:"
    "1600*900:1600*1200:1920*1080:1920*1200");

// Object names of the five walls' sliders, indexed by wall number minus one.
const char *const kSliders[] = {"pSliderScreenResolutionOne", "pSliderScreenResolutionTwo",
                                "pSliderScreenResolutionThree", "pSliderScreenResolutionFour",
                                "pSliderScreenResolutionFive"};
// Labels that show the entry each slider stands on, indexed the same way as kSliders.
const char *const kLabels[] = {"lblResolutionOne", "lblResolutionTwo", "lblResolutionThree",
                               "lblResolutionFour", "lblResolutionFive"};

} // namespace

// Q_INIT_RESOURCE declares its function in the enclosing namespace: global scope.
static void initResourcesOnce()
{
    // init() calls this before every test function and every data row, but the resources and
    // global managers are set up only on the first call.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

// Drives the screen resolution dialog either on its own (buildDialog) or inside a full Widget
// (build), with Config.ini, the project file and a local device peer as what the tests observe.
class TestResolution : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these around each test function and each data row, so every case starts from a
    // fresh program folder and app status.
    void init();
    void cleanup();

    void withoutStoredListSlidersRunToTwelve();
    void storedListIsRead_data();
    void storedListIsRead();
    void slidersShowWallResolutions();
    void addPutsResolutionInOrder_data();
    void addPutsResolutionInOrder();
    void addRefusesMalformedOrKnownTexts_data();
    void addRefusesMalformedOrKnownTexts();
    void addDropsHalfTextFromTimingDialog();
    void deleteRemovesShownEntry();
    void deleteShowsNewLastEntry();
    void lastEntryCannotBeDeleted();
    void okSendsChangedWallsAndWritesAll();
    void deleteAfterOkKeepsWallsDeviceAndProjectAlike();
    // Each row states wall 4's project size, whether its slider moved, and the tab Delete was
    // pressed on; it then checks what the device, the project and wall 4's windows end up with.
    void deleteResizesOnlyWallsThatChoseTheEntry_data();
    void deleteResizesOnlyWallsThatChoseTheEntry();
    void unchangedWallKeepsSizeTheListLacks();
    void cancelAppliesNothing();
    void openingShowsCurrentWallTab();
    void ribbonOpensOnCurrentWall();
    void projectWallsReachTheDialog();
    void languageChangeKeepsWallNames();

private:
    // The main window built on the folder's project; Config.ini may be set first.
    void build();
    // The dialog alone, for what needs no main window (no wall names, no walls).
    void buildDialog();
    // Connects the send facade to the peer with a splice card present.
    void connectDevice();
    // No test calls both build() and buildDialog(). This returns the main window's dialog once one
    // is built, and otherwise the standalone one.
    CDlgSpliceSetResolution *dialog() const
    {
        return m_widget ? m_widget->getSpliceResolutionDialog() : m_dialog.get();
    }
    // wall runs from 1 to 5; the lookup is by object name among the dialog's children.
    QSlider *slider(int wall) const { return dialog()->findChild<QSlider *>(QLatin1String(kSliders[wall - 1])); }
    QLabel *label(int wall) const { return dialog()->findChild<QLabel *>(QLatin1String(kLabels[wall - 1])); }
    QPushButton *button(const char *name) const { return dialog()->findChild<QPushButton *>(QLatin1String(name)); }
    // The list as the dialog last wrote it to Config.ini, joined with ':', used to tell what was
    // saved before OK.
    QString stored() const { return m_folder->readConfig(ConfigKey::ResolutionCurrent).toString(); }
    // One maximum per wall, in wall order. Every slider's maximum is the entry count minus one.
    QList<int> maxima() const;
    // Opens the dialog as the ribbon does.
    void open();
    // Reads whatever g_strProjectFile names at the time of the call, so it follows a project that
    // has been switched.
    QString sql(const QString &statement) const { return sqlite3Text(g_strProjectFile, statement); }
    // Adds width*height through Add and the timing dialog, as the operator does.
    void addThroughTimingDialog(const QString &width, const QString &height);
    // The project file made before the main window, its walls of 4 x 4,
    // 3 x 3, 2 x 2, 2 x 2 and 1 x 1 screens of 1280 x 720, but wall 4 at
    // wall4 ("width*height").
    void writeWalls(const QString &wall4);
    // The slider of the wall on its own tab, one step right and back, by keys.
    void moveAwayAndBack(int wall);
    // Drops an input from the input tree on the wall's first screen.
    void dropInput(int wall, int port);
    // The windows wall wall currently holds in the global registry; empty when that wall has no
    // manager.
    QList<CItemOpenWindow *> windowsOf(int wall) const;
    // The wall's resolution as its project row, its scene and the last
    // "<#SIZE>" the device received for it say it, "row|scene|device".
    QString wallAsStored(int wall) const;

    // Holds Config.ini and the project folder for one test; reset last in cleanup(), after the
    // working directory has moved off it.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Widget> m_widget;
    // Set only by buildDialog(); dialog() falls back to it when no Widget exists.
    std::unique_ptr<CDlgSpliceSetResolution> m_dialog;
    std::unique_ptr<DevicePeer> m_peer;
    // The connected socket handed to g_pBaseHost; cleanup() detaches it from the host before
    // destroying it.
    std::unique_ptr<CTcpClient> m_client;
    // Shared by all tests as the working directory, where the splice log is written, so logs do
    // not land in the test's own directory.
    QTemporaryDir m_logDir;
    QString m_oldDir;
};

// Order matters here: resources and managers come first, then the folder. g_strAppDir and the
// project path must point into the folder before any Widget or dialog is built. Replacing
// g_pAppStatus clears currentWall and spliceCardPresent left over from the previous case.
void TestResolution::init()
{
    initResourcesOnce();
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    g_strAppDir = m_folder->path();
    QDir().mkpath(m_folder->projectFolder());
    g_strProjectFile = m_folder->projectFolder() + QStringLiteral("walls.QXW");
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_logDir.path());   // the splice log goes here
}

// The host is detached before its client and the peer go away. The walls' windows are removed from
// the registry while the Widget still exists. The working directory is restored before the folder
// it may point into is deleted.
void TestResolution::cleanup()
{
    if (g_pBaseHost)
        g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    m_dialog.reset();
    // The window registry outlives the main window: its walls' windows go first.
    if (m_widget) {
        for (int wall = 1; wall <= 5; ++wall)
            g_pItemOpenWindowTotalMgr->removeWallWindows(wall);
    }
    g_pWidget = nullptr;
    m_widget.reset();
    g_pAppStatus->spliceCardPresent = false;
    QDir::setCurrent(m_oldDir);
    g_strAppDir.clear();
    m_folder.reset();
}

// g_pWidget is set because program code reaches the main window through that global.
void TestResolution::build()
{
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
}

void TestResolution::buildDialog()
{
    m_dialog = std::make_unique<CDlgSpliceSetResolution>();
}

// Connects straight to the peer's local port, waiting up to 3 seconds, and then waits for the peer
// to accept. Only after that is the client given to g_pBaseHost and the splice card marked
// present; the tests that expect "<#SIZE…>" on the device all call this first.
void TestResolution::connectDevice()
{
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    QVERIFY(m_client->socket->waitForConnected(3000));
    QVERIFY(m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
    g_pAppStatus->spliceCardPresent = true;
}

// For example, with 1440*900 added to kStandard there are 14 entries, so each of the five values
// is 13.
QList<int> TestResolution::maxima() const
{
    QList<int> values;
    for (int wall = 1; wall <= 5; ++wall)
        values << slider(wall)->maximum();
    return values;
}

// initSliderValues runs before initWallTabs, which selects the current wall's tab. The wait for
// exposure lets later key and mouse events reach the widgets.
void TestResolution::open()
{
    dialog()->initSliderValues();
    dialog()->initWallTabs();
    dialog()->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog()));
}

// Add opens the timing dialog, which comes up pre-filled with the shown wall's size. selectAll
// makes the typed digits replace that text rather than append to it. The helper returns only once
// the timing dialog has closed, by which time its text has reached the resolution dialog.
void TestResolution::addThroughTimingDialog(const QString &width, const QString &height)
{
    QTest::mouseClick(button("btnAddResolution"), Qt::LeftButton);
    CDlgAddResolutionSetting *timing = dialog()->addDialog();
    QTRY_VERIFY(timing->isVisible());
    auto *widthEdit = timing->findChild<QLineEdit *>(QStringLiteral("edtActiveHorizontalPixel"));
    auto *heightEdit = timing->findChild<QLineEdit *>(QStringLiteral("edtActiveVerticalPixel"));
    widthEdit->selectAll();
    QTest::keyClicks(widthEdit, width);
    heightEdit->selectAll();
    QTest::keyClicks(heightEdit, height);
    QTest::mouseClick(timing->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QTRY_VERIFY(!timing->isVisible());
}

// The project is opened through CDataBaseProject and closed in a scope of its own before the
// INSERT, which needs CScreenParameters to be there. All walls use 1280 x 720 except wall 4.
void TestResolution::writeWalls(const QString &wall4)
{
    {
        CDataBaseProject db(g_strProjectFile);
        db.close();
    }
    // "3000*2000" gives "3000" and "2000". A missing part comes back from value() as an empty
    // string.
    const QStringList size = wall4.split(QLatin1Char('*'));
    const Sqlite3Result made = sqlite3(
        g_strProjectFile,
        QStringLiteral("INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_Row, SP_Column, "
                       "SP_ResolutionWidth, SP_ResolutionHeight, SP_MarginPix) VALUES "
                       "(1,4,4,1280,720,0),(2,3,3,1280,720,0),(3,2,2,1280,720,0),"
                       "(4,2,2,%1,%2,0),(5,1,1,1280,720,0);")
            .arg(size.value(0), size.value(1)));
    QVERIFY2(made.ok, qPrintable(made.errors));
}

// The wall's tab is shown first so its slider can take key focus. Right then Left returns to the
// starting value; the deletion tests rely on this movement counting as the wall choosing that
// entry.
void TestResolution::moveAwayAndBack(int wall)
{
    dialog()->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(wall - 1);
    QSlider *moved = slider(wall);
    const int value = moved->value();
    moved->setFocus();
    QTest::keyClick(moved, Qt::Key_Right);
    QCOMPARE(moved->value(), value + 1);
    QTest::keyClick(moved, Qt::Key_Left);
    QCOMPARE(moved->value(), value);
}

// A throwaway view of the wall's scene, aligned top-left, so scene point (20, 20) falls on the
// first screen. The enter, move and drop events are sent in the order a real drag delivers them.
// The payload is the port as qint32 followed by a name, under the scene's input format. The view
// is destroyed when the function returns; the scene and any window it made remain.
void TestResolution::dropInput(int wall, int port)
{
    CSceneOpenWindow *scene = m_widget->getJointView()->getOpenWindowScene(wall);
    QGraphicsView view(scene);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(port) << QStringLiteral("Input");
    QMimeData data;
    data.setData(QLatin1String(CSceneOpenWindow::kInputFormat), bytes);
    const QPoint at = view.mapFromScene(QPointF(20, 20));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
}

QList<CItemOpenWindow *> TestResolution::windowsOf(int wall) const
{
    const CItemOpenWindowMgr *mgr = g_pItemOpenWindowTotalMgr->getMgr(wall);
    return mgr ? mgr->m_listWindow : QList<CItemOpenWindow *>();
}

// Each part is "width*height". The scene's doubles format without decimals, e.g. 1440.0 gives
// "1440". The loop keeps the last match for this wall, so "none" means the device never received a
// size for it. Example: "1280*720|1280*720|none".
QString TestResolution::wallAsStored(int wall) const
{
    const QString row = sql(QStringLiteral("SELECT SP_ResolutionWidth || '*' || SP_ResolutionHeight "
                                           "FROM CScreenParameters WHERE SP_ScreenWallNum = %1").arg(wall));
    const CSceneOpenWindow *scene = m_widget->getJointView()->getOpenWindowScene(wall);
    const QString shown = QStringLiteral("%1*%2").arg(scene->m_dScreenWidth).arg(scene->m_dScreenHeight);
    QString sent = QStringLiteral("none");
    const QRegularExpression size(QStringLiteral("<#SIZE%1,(\\d+),(\\d+)>").arg(wall));
    QRegularExpressionMatchIterator it = size.globalMatch(QString::fromLatin1(m_peer->received()));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        sent = match.captured(1) + QLatin1Char('*') + match.captured(2);
    }
    return row + QLatin1Char('|') + shown + QLatin1Char('|') + sent;
}

// With no stored list the dialog falls back to kStandard, and building it does not write the key.
void TestResolution::withoutStoredListSlidersRunToTwelve()
{
    buildDialog();
    QCOMPARE(maxima(), QList<int>({12, 12, 12, 12, 12}));
    QCOMPARE(dialog()->resolutionList().join(QLatin1Char(':')), kStandard);
    QVERIFY(!m_folder->hasConfig(ConfigKey::ResolutionCurrent));
}

// Entries that are not two whole numbers of at least 1 are dropped: "1280*"
// would give the wall's screens no height.
void TestResolution::storedListIsRead_data()
{
    // value is what Config.ini holds; list is what the dialog keeps. Unusable input falls back to
    // kStandard, as the "empty" and "nothing usable" rows show.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("list");
    const QString fifteen = kStandard + QStringLiteral(":2560*1440:3840*2160");
    QTest::newRow("15 entries") << fifteen << fifteen;
    QTest::newRow("empty") << QString() << kStandard;
    // Of these nine pieces, only 800*600 and 1920*1080 survive. "0800*600" does not produce a
    // second entry, and the trailing ':' adds nothing.
    QTest::newRow("malformed dropped")
        << "800*600:1280*::*720:abc:0*600:1280*720*2:1920*1080:0800*600:"
        << "800*600:1920*1080";
    QTest::newRow("nothing usable") << "1280*:x" << kStandard;
}

void TestResolution::storedListIsRead()
{
    QFETCH(QString, value);
    QFETCH(QString, list);
    m_folder->writeConfig(ConfigKey::ResolutionCurrent, value);
    buildDialog();
    QCOMPARE(dialog()->resolutionList().join(QLatin1Char(':')), list);
    // The last slider position equals the number of separators: 15 entries have 14 colons, so
    // every maximum is 14.
    const int last = list.count(QLatin1Char(':'));
    QCOMPARE(maxima(), QList<int>({last, last, last, last, last}));
}

// setResolutions takes the five walls' widths and heights in wall order. Each slider goes to its
// size's position, and a size missing from the list goes to position 0.
void TestResolution::slidersShowWallResolutions()
{
    buildDialog();
    const int widths[5] = {1920, 800, 1280, 3000, 1366};
    const int heights[5] = {1080, 600, 720, 2000, 768};
    dialog()->setResolutions(widths, heights);
    open();
    const QList<int> values = {11, 0, 2, 0, 8};   // 3000*2000 is not listed: first entry
    const QStringList labels = {"1920*1080", "800*600", "1280*720", "800*600", "1366*768"};
    for (int wall = 1; wall <= 5; ++wall) {
        QCOMPARE(slider(wall)->value(), values[wall - 1]);
        QCOMPARE(label(wall)->text(), labels[wall - 1]);
    }
    // Every entry shown here is one of kStandard, and Delete stays disabled. The later tests find
    // it enabled on added entries.
    QVERIFY(!button("btnDeleteResolution")->isEnabled());
}

// index is where the entry lands after sorting by width then height. 1440*900 follows 1366*768 at
// 9; 1280*900 falls between 1280*800 and 1280*960 at 5; 640*480 comes before 800*600 at 0.
void TestResolution::addPutsResolutionInOrder_data()
{
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("list");
    QTest::newRow("1440*900")
        << "1440*900" << 9
        << "800*600:1024*768:1280*720:1280*768:1280*800:1280*960:1280*1024:1360*768:1366*768:"
           "1440*900:1600*900:1600*1200:1920*1080:1920*1200";
    QTest::newRow("1280*900")
        << "1280*900" << 5
        << "800*600:1024*768:1280*720:1280*768:1280*800:1280*900:1280*960:1280*1024:1360*768:"
           "1366*768:1600*900:1600*1200:1920*1080:1920*1200";
    QTest::newRow("640*480 first") << "640*480" << 0 << "640*480:" + kStandard;
}

// The new entry goes to the current wall's slider, whichever tab is shown.
void TestResolution::addPutsResolutionInOrder()
{
    QFETCH(QString, added);
    QFETCH(int, index);
    QFETCH(QString, list);
    buildDialog();
    g_pAppStatus->currentWall = 2;
    open();
    dialog()->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(4);
    // Calls the slot the timing dialog's signal reaches, skipping that dialog. One more entry
    // raises every maximum from 12 to 13.
    dialog()->receiveResolutionSettingData(added);
    QCOMPARE(maxima(), QList<int>({13, 13, 13, 13, 13}));
    QCOMPARE(slider(2)->value(), index);
    QCOMPARE(label(2)->text(), added);
    QVERIFY(button("btnDeleteResolution")->isEnabled());
    QCOMPARE(stored(), list);   // written before OK
    // Wall 1 is neither current nor shown, and its slider still stands on its own size.
    QCOMPARE(label(1)->text(), QStringLiteral("1280*720"));
}

// None of these texts may join the list. A known entry would appear twice, and the others do not
// give two whole numbers of at least 1.
void TestResolution::addRefusesMalformedOrKnownTexts_data()
{
    QTest::addColumn<QString>("added");
    QTest::newRow("known") << "1280*720";
    QTest::newRow("no height") << "1280*";
    QTest::newRow("no star") << "1280";
    QTest::newRow("two stars") << "1280*720*1";
    QTest::newRow("zero width") << "0*720";
    QTest::newRow("letters") << "a*b";
}

void TestResolution::addRefusesMalformedOrKnownTexts()
{
    QFETCH(QString, added);
    buildDialog();
    open();
    dialog()->receiveResolutionSettingData(added);
    QCOMPARE(dialog()->resolutionList().join(QLatin1Char(':')), kStandard);
    QCOMPARE(maxima(), QList<int>({12, 12, 12, 12, 12}));
    QVERIFY(!m_folder->hasConfig(ConfigKey::ResolutionCurrent));
}

// Add, the timing dialog with its height emptied, "Yes": nothing joins.
void TestResolution::addDropsHalfTextFromTimingDialog()
{
    // Written first so that stored() has a value to compare against after the refused add.
    m_folder->writeConfig(ConfigKey::ResolutionCurrent, kStandard);
    buildDialog();
    open();
    QTest::mouseClick(button("btnAddResolution"), Qt::LeftButton);
    CDlgAddResolutionSetting *timing = dialog()->addDialog();
    QTRY_VERIFY(timing->isVisible());
    QVERIFY(timing->isModal());
    auto *width = timing->findChild<QLineEdit *>(QStringLiteral("edtActiveHorizontalPixel"));
    auto *height = timing->findChild<QLineEdit *>(QStringLiteral("edtActiveVerticalPixel"));
    QCOMPARE(width->text(), QStringLiteral("1280"));   // the shown wall's resolution
    QCOMPARE(height->text(), QStringLiteral("720"));
    height->clear();
    width->clear();
    QTest::keyClicks(width, QStringLiteral("1280"));
    // The spy proves the timing dialog did send the half text ("1280*"). The list, Config.ini and
    // maxima staying as they were show that the resolution dialog refuses it.
    QSignalSpy sent(timing, &CDlgAddResolutionSetting::sendResolutionSettingData);
    QTest::mouseClick(timing->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toString(), QStringLiteral("1280*"));
    QCOMPARE(dialog()->resolutionList().join(QLatin1Char(':')), kStandard);
    QCOMPARE(stored(), kStandard);
    QCOMPARE(maxima(), QList<int>({12, 12, 12, 12, 12}));
}

void TestResolution::deleteRemovesShownEntry()
{
    buildDialog();
    open();
    dialog()->receiveResolutionSettingData(QStringLiteral("1440*900"));
    // Wall 1 is current in a fresh CAppStatus, so the added entry lands on its slider.
    QCOMPARE(slider(1)->value(), 9);
    QTest::mouseClick(button("btnDeleteResolution"), Qt::LeftButton);
    QCOMPARE(label(1)->text(), QStringLiteral("1600*900"));   // entry 9 of the shortened list
    QCOMPARE(stored(), kStandard);
    QVERIFY(!button("btnDeleteResolution")->isEnabled());
    QCOMPARE(maxima(), QList<int>({12, 12, 12, 12, 12}));
}

// 2560*1440 sorts after 1920*1200 at position 13. Once it is deleted the list ends at 12, so the
// slider falls back to 12 and shows 1920*1200.
void TestResolution::deleteShowsNewLastEntry()
{
    buildDialog();
    open();
    dialog()->receiveResolutionSettingData(QStringLiteral("2560*1440"));
    QCOMPARE(slider(1)->value(), 13);
    QTest::mouseClick(button("btnDeleteResolution"), Qt::LeftButton);
    QCOMPARE(label(1)->text(), QStringLiteral("1920*1200"));
    QCOMPARE(slider(1)->value(), 12);
    QVERIFY(!stored().contains(QStringLiteral("2560*1440")));
}

// A stored list with a single entry: Delete is enabled, but pressing it raises a message box
// instead of emptying the list.
void TestResolution::lastEntryCannotBeDeleted()
{
    m_folder->writeConfig(ConfigKey::ResolutionCurrent, QStringLiteral("1440*900"));
    buildDialog();
    open();
    QCOMPARE(label(1)->text(), QStringLiteral("1440*900"));
    QVERIFY(button("btnDeleteResolution")->isEnabled());
    ModalAnswerer answerer;
    // Escape dismisses the modal box so the mouse click can return.
    answerer.answerWith(ModalAnswerer::pressKey(Qt::Key_Escape));
    QTest::mouseClick(button("btnDeleteResolution"), Qt::LeftButton);
    QTRY_VERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QStringLiteral("cannot be deleted")));
    QCOMPARE(dialog()->resolutionList(), QStringList{QStringLiteral("1440*900")});
    QCOMPARE(label(1)->text(), QStringLiteral("1440*900"));
    QCOMPARE(stored(), QStringLiteral("1440*900"));
}

// setResolution counts walls from 0, so index 3 is wall 4, and resolution(1) below is wall 2. Only
// wall 2's slider moves, so only its size is sent. The project is still rewritten for all five
// walls, with wall 4 at the size the dialog holds for it.
void TestResolution::okSendsChangedWallsAndWritesAll()
{
    build();
    connectDevice();
    dialog()->setResolution(3, 1024, 768);   // wall 4 as the device reported it
    open();
    slider(2)->setValue(11);
    QCOMPARE(label(2)->text(), QStringLiteral("1920*1080"));
    m_peer->clearReceived();
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());
    // Gives the bytes time to reach the peer before the exact comparison.
    DevicePeer::pump(300);
    QCOMPARE(m_peer->received(), QByteArray("<#SIZE2,1920,1080>"));
    QCOMPARE(sql(QStringLiteral("SELECT SP_ScreenWallNum, SP_ResolutionWidth, SP_ResolutionHeight "
                                "FROM CScreenParameters ORDER BY SP_ScreenWallNum")),
             QStringLiteral("1|1280|720\n2|1920|1080\n3|1280|720\n4|1024|768\n5|1280|720"));
    QCOMPARE(dialog()->resolution(1), QStringLiteral("1920*1080"));
    QCOMPARE(m_widget->getJointView()->getOpenWindowScene(2)->m_dScreenWidth, 1920.0);

    // The flags went with OK: a second OK sends nothing.
    open();
    m_peer->clearReceived();
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    DevicePeer::pump(200);
    QCOMPARE(m_peer->received(), QByteArray());
}

// Delete on one tab takes the entry from every wall that shows it: wall 1
// (on the device at 1440 x 900) and wall 2 (just moved onto it) both show the
// next entry, count as changed, and OK gives that size to the wall scene, the
// device and the project alike.
void TestResolution::deleteAfterOkKeepsWallsDeviceAndProjectAlike()
{
    build();
    connectDevice();
    // Wall 1 is current, so the entry added through the timing dialog goes onto its slider.
    g_pAppStatus->currentWall = 1;
    open();
    addThroughTimingDialog(QStringLiteral("1440"), QStringLiteral("900"));
    QCOMPARE(label(1)->text(), QStringLiteral("1440*900"));
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    QVERIFY(m_peer->waitForText("<#SIZE1,1440,900>"));
    QCOMPARE(wallAsStored(1), QStringLiteral("1440*900|1440*900|1440*900"));

    open();
    auto *tabs = dialog()->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    slider(3)->setValue(12);   // past the entry that goes: its place shifts
    QCOMPARE(label(3)->text(), QStringLiteral("1920*1080"));
    tabs->setCurrentIndex(1);
    slider(2)->setFocus();
    for (int step = 0; step < 7; ++step)   // from 1280*720 (entry 2) to entry 9
        QTest::keyClick(slider(2), Qt::Key_Right);
    QCOMPARE(label(2)->text(), QStringLiteral("1440*900"));
    tabs->setCurrentIndex(0);
    QVERIFY(button("btnDeleteResolution")->isEnabled());
    // Removing position 9 shifts later entries down by one. Walls 1 and 2 stay at 9, which is now
    // 1600*900; wall 3 moves from 12 to 11 to keep 1920*1080.
    QTest::mouseClick(button("btnDeleteResolution"), Qt::LeftButton);
    QCOMPARE(label(1)->text(), QStringLiteral("1600*900"));
    QCOMPARE(label(2)->text(), QStringLiteral("1600*900"));
    QCOMPARE(slider(2)->value(), 9);
    QCOMPARE(label(3)->text(), QStringLiteral("1920*1080"));
    QCOMPARE(slider(3)->value(), 11);
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    QVERIFY(m_peer->waitForText("<#SIZE3,1920,1080>"));
    DevicePeer::pump(100);
    // Wall 4 was not touched, so nothing is sent for it.
    QVERIFY(!m_peer->received().contains("<#SIZE4"));
    QCOMPARE(wallAsStored(1), QStringLiteral("1600*900|1600*900|1600*900"));
    QCOMPARE(wallAsStored(2), QStringLiteral("1600*900|1600*900|1600*900"));
    QCOMPARE(wallAsStored(3), QStringLiteral("1920*1080|1920*1080|1920*1080"));
    QCOMPARE(wallAsStored(4), QStringLiteral("1280*720|1280*720|none"));
    QVERIFY(!stored().contains(QStringLiteral("1440*900")));
}

// Delete gives a wall the entry its slider then stands on only where the
// deleted entry was the wall's choice: its slider moved onto it, or its own
// size on the tab the Delete was pressed on. Any other wall that showed the
// entry (a label standing in for a size the list lacks, or its own size on
// another tab) keeps its size, its row and its windows; only its label moves.
// Each row: wall 1 gets 640*480 through Add and OK, wall 4 gets a window, the
// dialog opens again, wall 1's slider goes away and back, Delete, OK.
void TestResolution::deleteResizesOnlyWallsThatChoseTheEntry_data()
{
    QTest::addColumn<QString>("wall4");       // wall 4's size in the project
    QTest::addColumn<bool>("wall4Moved");     // its slider moved away and back
    QTest::addColumn<int>("deleteOn");        // the wall whose tab is shown for Delete
    QTest::addColumn<QByteArray>("sent");     // what the device receives at the second OK
    QTest::addColumn<QString>("wall4After");  // row|scene|last size sent
    QTest::addColumn<bool>("windowKept");

    // wall1Only is the result when wall 4 keeps its size; both is the result when the deletion
    // also resizes wall 4.
    const QByteArray wall1Only("<#SIZE1,800,600>");
    const QByteArray both("<#SIZE1,800,600><#SIZE4,800,600>");
    const QString resized = QStringLiteral("800*600|800*600|800*600");
    QTest::newRow("stand-in, Delete on wall 1")
        << "3000*2000" << false << 1 << wall1Only << "3000*2000|3000*2000|none" << true;
    QTest::newRow("stand-in, Delete on its own tab")
        << "3000*2000" << false << 4 << wall1Only << "3000*2000|3000*2000|none" << true;
    QTest::newRow("own size, Delete on wall 1")
        << "640*480" << false << 1 << wall1Only << "640*480|640*480|none" << true;
    QTest::newRow("own size, Delete on its own tab") << "640*480" << false << 4 << both << resized << false;
    QTest::newRow("stand-in chosen by its slider") << "3000*2000" << true << 1 << both << resized << false;
}

void TestResolution::deleteResizesOnlyWallsThatChoseTheEntry()
{
    QFETCH(QString, wall4);
    QFETCH(bool, wall4Moved);
    QFETCH(int, deleteOn);
    QFETCH(QByteArray, sent);
    QFETCH(QString, wall4After);
    QFETCH(bool, windowKept);

    // Wall 4's size must be in the project before the Widget reads it.
    writeWalls(wall4);
    build();
    connectDevice();
    g_pAppStatus->currentWall = 1;
    open();
    addThroughTimingDialog(QStringLiteral("640"), QStringLiteral("480"));
    QCOMPARE(slider(1)->value(), 0);   // it sorts first
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    QVERIFY(m_peer->waitForText("<#SIZE1,640,480>"));
    // Puts port 3 on wall 4, giving it a window that a resize would remove.
    dropInput(4, 3);
    QCOMPARE(windowsOf(4).size(), 1);
    const QPointer<CItemOpenWindow> window = windowsOf(4).first();
    QVERIFY(m_peer->waitForText("<#OPEN4,"));
    DevicePeer::pump(100);
    // At this point only wall 1's size has been sent; wall 4 has no size on the device, which is
    // why it reads "none" next.
    QVERIFY(m_peer->received().startsWith("<#SIZE1,640,480><#OPEN4,"));
    QCOMPARE(m_peer->received().count("<#SIZE"), 1);
    m_peer->clearReceived();
    QCOMPARE(wallAsStored(4), wall4 + QLatin1Char('|') + wall4 + QStringLiteral("|none"));

    open();
    QCOMPARE(label(4)->text(), QStringLiteral("640*480"));
    moveAwayAndBack(1);
    QCOMPARE(label(1)->text(), QStringLiteral("640*480"));
    if (wall4Moved)
        moveAwayAndBack(4);
    dialog()->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(deleteOn - 1);
    QVERIFY(button("btnDeleteResolution")->isEnabled());
    QTest::mouseClick(button("btnDeleteResolution"), Qt::LeftButton);
    QCOMPARE(label(1)->text(), QStringLiteral("800*600"));
    QCOMPARE(label(4)->text(), QStringLiteral("800*600"));   // the label moves either way
    QVERIFY(!stored().contains(QStringLiteral("640*480")));
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());
    QVERIFY(m_peer->waitForText("<#SIZE1,800,600>"));
    DevicePeer::pump(150);

    // An exact comparison, so a size sent for wall 4 where none is expected fails the row.
    QCOMPARE(m_peer->received(), sent);
    QCOMPARE(wallAsStored(1), QStringLiteral("800*600|800*600|800*600"));
    QCOMPARE(wallAsStored(4), wall4After);
    // The QPointer becomes null if the window was deleted, so a removed window counts as not kept.
    QCOMPARE(!window.isNull() && windowsOf(4).contains(window.data()), windowKept);
    QCOMPARE(windowsOf(4).size(), windowKept ? 1 : 0);
}

// A wall at a size the list lacks shows the first entry; OK without touching
// it keeps the wall's own size in the project, as on the wall and device.
void TestResolution::unchangedWallKeepsSizeTheListLacks()
{
    build();
    connectDevice();
    // The scene and the dialog both get 3000*2000, as the device would report it for wall 4.
    m_widget->getJointView()->getOpenWindowScene(4)->setScreenResolution(3000, 2000);
    dialog()->setResolution(3, 3000, 2000);   // wall 4 as the device reported it
    open();
    // The unlisted size shows as the first entry.
    QCOMPARE(label(4)->text(), QStringLiteral("800*600"));
    slider(2)->setValue(11);
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    QVERIFY(m_peer->waitForText("<#SIZE2,1920,1080>"));
    DevicePeer::pump(100);
    // OK keeps wall 4's own size in the project rather than the label's 800*600, and sends it
    // nothing.
    QCOMPARE(wallAsStored(4), QStringLiteral("3000*2000|3000*2000|none"));
    QCOMPARE(wallAsStored(2), QStringLiteral("1920*1080|1920*1080|1920*1080"));
    QCOMPARE(dialog()->resolution(3), QStringLiteral("3000*2000"));
}

void TestResolution::cancelAppliesNothing()
{
    build();
    connectDevice();
    // A snapshot of the whole table, compared after Cancel.
    const QString before = sql(QStringLiteral("SELECT * FROM CScreenParameters"));
    open();
    slider(2)->setValue(11);
    m_peer->clearReceived();
    QTest::mouseClick(button("btnCancel"), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());
    DevicePeer::pump(200);
    QCOMPARE(m_peer->received(), QByteArray());
    QCOMPARE(sql(QStringLiteral("SELECT * FROM CScreenParameters")), before);
    QCOMPARE(dialog()->resolution(1), QStringLiteral("1280*720"));
    open();
    // Reopening rebuilds the sliders from the walls' sizes, so the earlier move to 1920*1080 is
    // gone.
    QCOMPARE(label(2)->text(), QStringLiteral("1280*720"));   // the next opening starts again
}

void TestResolution::openingShowsCurrentWallTab()
{
    build();
    g_pAppStatus->currentWall = 3;
    open();
    auto *tabs = dialog()->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // currentWall counts from 1 and tab indices count from 0, so wall 3 is tab 2.
    QCOMPARE(tabs->currentIndex(), 2);
    for (int wall = 1; wall <= 5; ++wall)
        QCOMPARE(tabs->tabText(wall - 1), m_widget->getScreenWallName(wall));
}

void TestResolution::ribbonOpensOnCurrentWall()
{
    build();
    g_pAppStatus->currentWall = 3;
    dialog()->setResolution(2, 1920, 1080);
    auto *opener = m_widget->findChild<QAbstractButton *>(QStringLiteral("screenJointResolution"));
    QVERIFY(opener);
    // The button is enabled by hand so the click goes through in a test that has no device.
    opener->setEnabled(true);
    opener->click();
    QTRY_VERIFY(dialog()->isVisible());
    QVERIFY(dialog()->isModal());
    QCOMPARE(dialog()->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 2);
    QCOMPARE(label(3)->text(), QStringLiteral("1920*1080"));
    // 1920*1080 is position 11 of kStandard.
    QCOMPARE(slider(3)->value(), 11);
}

void TestResolution::projectWallsReachTheDialog()
{
    // The table is written by hand before the Widget is built, using the column defaults; each
    // wall gets its own size so the dialog's values can be told apart.
    const Sqlite3Result made = sqlite3(
        g_strProjectFile,
        QStringLiteral("CREATE TABLE CScreenParameters (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "SP_ScreenWallNum INTEGER, SP_Row INTEGER, SP_Column INTEGER, "
                       "SP_ResolutionWidth INTEGER, SP_ResolutionHeight INTEGER, "
                       "SP_IsOpenWindowModel BOOL DEFAULT TRUE, SP_OpenWindowZoom INTEGER DEFAULT 20, "
                       "SP_DirectConnectZoom INTEGER DEFAULT 140, SP_MarginPix INTEGER DEFAULT 0);"
                       "INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_Row, SP_Column, "
                       "SP_ResolutionWidth, SP_ResolutionHeight) VALUES (1,2,2,1280,720),"
                       "(2,2,2,1920,1080),(3,2,2,1366,768),(4,2,2,1280,720),(5,1,1,800,600);"));
    QVERIFY2(made.ok, qPrintable(made.errors));
    build();
    const QStringList expected = {"1280*720", "1920*1080", "1366*768", "1280*720", "800*600"};
    // resolution() counts walls from 0.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(dialog()->resolution(i), expected[i]);
    open();
    QCOMPARE(label(3)->text(), QStringLiteral("1366*768"));
}

void TestResolution::languageChangeKeepsWallNames()
{
    build();
    open();
    auto *tabs = dialog()->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    const QString wallName = tabs->tabText(0);
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    // Installing a translator sends a language change to every widget; QTRY waits for the dialog
    // to retranslate itself.
    QCoreApplication::installTranslator(&chinese);
    QTRY_COMPARE(dialog()->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("分辨率设置"));
    QCOMPARE(button("btnAddResolution")->text(), QStringLiteral("添加"));
    // The tab text still matches the wall name read before the language change, and the label
    // still shows its resolution text.
    QCOMPARE(tabs->tabText(0), wallName);
    QCOMPARE(label(1)->text(), QStringLiteral("1280*720"));
    QCoreApplication::removeTranslator(&chinese);
    // Removing the translator sends a second change, which brings the English text back.
    QTRY_COMPARE(button("btnAddResolution")->text(), QStringLiteral("Add"));
}

// Builds the application object and runs the private slots in declaration order, calling init and
// cleanup around each one.
QTEST_MAIN(TestResolution)
#include "tst_resolution.moc"
