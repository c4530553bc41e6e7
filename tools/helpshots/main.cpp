// Takes the pictures of the operator's guide from the real program: the main
// window and its dialogs, on a program folder of its own, logged in as the
// built-in administrator and connected to a small device on this machine
// that answers the model query and the port scan; its preview card's four
// streams are colour bars from the tests' RTSP server on port 6868, decoded
// by the build's Kestrun.
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/test/tools/corvexa_helpshots docs/help/images
//
// Built on demand only (target corvexa_helpshots of a build with the tests).
// Run it again when a view of the program changes; the pictures are kept in
// the repository. With --chinese first, the same pictures are taken with the
// Chinese texts (for looking at them; the guide shows the English ones).

#include "app/configkeys.h"
#include "app/globals.h"
#include "app/startup.h"
#include "fontawesome/fontawesomehelp.h"
#include "link/cdlgcommunicate.h"
#include "maintenance/cdlgfirmwareupgrade.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetplan.h"
#include "splice/cdlgaddresolutionsetting.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/cdlgsplice.h"
#include "splice/cdlgsplicesetresolution.h"
#include "users/cdlglogin.h"
#include "users/userpassword.h"

#include "devicepeer.h"
#include "modalanswerer.h"
#include "sqlite3tool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {

// Widest picture kept; the guide's pages show them at most about 660 px wide.
const int kMaxWidth = 1100;
const QSize kWindowSize(1366, 768);

QString g_outFolder;

void save(QWidget *widget, const QString &name)
{
    QCoreApplication::processEvents();
    QTest::qWait(200);
    QImage image = widget->grab().toImage();
    if (image.width() > kMaxWidth)
        image = image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
    const QString path = g_outFolder + QLatin1Char('/') + name;
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "PNG", 9))
        std::fprintf(stderr, "corvexa_helpshots: %s not written\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// The device: a 16 x 16 switcher with one splice card of four outputs and
// a preview card, every input with a signal.
QByteArray portScan()
{
    QByteArray scan("<Port/StartScanning>\r\n");
    const char *inputCards[] = {"HDMI", "HDMI", "HDMI", "HDMI", "DVI", "DVI", "VGA", "VGA",
                                "IP",   "IP",   "SDI",  "SDI",  "HDMI", "HDMI", "HDBaseT", "HDBaseT"};
    for (int port = 1; port <= 16; ++port)
        scan += "<Port /" + QByteArray::number(port) + "/In/" + inputCards[port - 1] + "/V1.2/V2.0>\r\n";
    for (int port = 1; port <= 16; ++port) {
        const char *card = port <= 8 ? "HDMI" : port <= 12 ? "PJ-HDMI" : port <= 14 ? "DVI" : "Browse";
        scan += "<Port /" + QByteArray::number(port) + "/Out/" + card + "/V1.2/V2.0>\r\n";
    }
    scan += "<Port/StopScanning>\r\n";
    return scan;
}

QByteArray resolutions()
{
    QByteArray replies;
    for (int port = 1; port <= 16; ++port)
        replies += "<Resolution/" + QByteArray::number(port) + "/In/1920x1080x60Hz!>\r\n";
    return replies;
}

// Wall 1: two rows of three 1920 x 1080 screens, one window over four
// screens and two beside it.
QString wallSql()
{
    QStringList sql{QStringLiteral("DELETE FROM CScreenParameters;"),
                    QStringLiteral("DELETE FROM CCurOpenWindowItemProperty;")};
    for (int wall = 1; wall <= 5; ++wall)
        sql << QStringLiteral("INSERT INTO CScreenParameters (SP_ScreenWallNum,SP_Row,SP_Column,"
                              "SP_ResolutionWidth,SP_ResolutionHeight,SP_IsOpenWindowModel,SP_MarginPix) "
                              "VALUES (%1,2,3,1920,1080,1,0);")
                   .arg(wall);
    // Scene units: a screen of 1920 x 1080 is 480 x 270.
    // The column named top holds x, the one named left holds y.
    const char *windows[] = {"1,1,1,0,0,960,540", "2,5,2,960,0,480,270", "3,9,3,960,270,480,270"};
    for (const char *w : windows) {
        const QStringList v = QString::fromLatin1(w).split(QLatin1Char(','));
        sql << QStringLiteral("INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID,cowp_wID,"
                              "cowp_InputID,cowp_Level,cowp_fTop,cowp_fLeft,cowp_fWidth,"
                              "cowp_fHeight,cowp_IsVideo,cowp_IsLock) VALUES (1,%1,%2,%3,%4,%5,%6,%7,1,0);")
                   .arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    }
    return sql.join(QLatin1Char('\n'));
}

// A click on the ribbon's tab, as the operator's: the views and the plan
// drawer follow the tab bar's click.
void clickTab(Widget &w, const QString &page)
{
    auto *ribbon = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    const int index = ribbon->indexOf(ribbon->findChild<QWidget *>(page));
    QTabBar *bar = ribbon->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCoreApplication::processEvents();
}

QAbstractButton *button(QWidget &w, const QString &name)
{
    return w.findChild<QAbstractButton *>(name);
}

// Opens the drawer page under the shown button of that caption (in the
// language installed).
void openDrawerPage(QWidget &w, const char *caption)
{
    const QString text = QCoreApplication::translate("Widget", caption);
    const auto buttons = w.findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->isVisible() && b->text() == text) {
            b->click();
            return;
        }
    }
}

// A modal dialog the click opens, pictured and closed again.
void shootModal(const std::function<void()> &open, const QString &name)
{
    ModalAnswerer answerer;
    answerer.answerWith([name](QWidget *dialog) {
        save(dialog, name);
        dialog->close();
    }, 5000);
    open();
    (void)QTest::qWaitFor([&] { return answerer.answered() || answerer.timedOut(); }, 6000);
}

void shootShown(QWidget *dialog, const QString &name)
{
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        std::fprintf(stderr, "corvexa_helpshots: %s not shown\n", qPrintable(name));
    save(dialog, name);
    dialog->hide();
}

// A dialog the click shows without a loop of its own, pictured and closed.
void shootOpened(const std::function<void()> &open, QWidget *dialog, const QString &name)
{
    open();
    if (!dialog->isVisible() || !QTest::qWaitForWindowExposed(dialog))
        std::fprintf(stderr, "corvexa_helpshots: %s not shown\n", qPrintable(name));
    save(dialog, name);
    dialog->close();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool chinese = argc == 3 && QByteArray(argv[1]) == "--chinese";
    if (argc != 2 && !chinese) {
        std::fprintf(stderr, "usage: corvexa_helpshots [--chinese] <picture folder>\n");
        return 2;
    }
    const int language = chinese ? 0 : 1;
    g_outFolder = QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath();
    Q_INIT_RESOURCE(corvexa);
    Q_INIT_RESOURCE(corvexa_icons);
    Q_INIT_RESOURCE(fontawesome);
    initFontAwesome();

    QTemporaryDir folder;
    g_strAppDir = folder.path() + QLatin1Char('/');
    // The logs go to the working folder.
    QDir::setCurrent(folder.path());
    QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/../Kestrun"),
                g_strAppDir + QStringLiteral("Kestrun"));
    QProcess streams;
    streams.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    streams.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(CORVEXA_RTSP_SERVER), QStringLiteral("--port"), QStringLiteral("6868")});
    DevicePeer peer;
    {
        const auto ini = openConfig();
        ini->setValue(ConfigKey::LangCurrent, language);
        // As the operator would type them; the connect goes to the peer.
        ini->setValue(ConfigKey::NetIp, QStringLiteral("192.168.1.100"));
        ini->setValue(ConfigKey::NetPort, 6666);
    }
    QTranslator translator;
    installLanguage(translator);
    createGlobalManagers();
    initProjectPath(0, folder.path());
    createInstallationFolders(g_strAppDir);

    // The project's tables, then its walls.
    { CDlgLogin first; }
    sqlite3(g_strProjectFile, wallSql());

    auto widget = std::make_unique<Widget>();
    g_pWidget = widget.get();
    widget->initJointPlanTree();
    widget->setLanguageIndex(language);
    Widget &w = *widget;

    // The first login.
    CDlgLogin login;
    login.show();
    (void)QTest::qWaitForWindowExposed(&login);
    login.findChild<QLineEdit *>(QStringLiteral("edtUserName"))->setText(QStringLiteral("ADMIN"));
    login.findChild<QLineEdit *>(QStringLiteral("edtPassword"))
        ->setText(QString(UserPassword::initialAdminPassword().size(), QLatin1Char('x')));
    save(&login, QStringLiteral("login.png"));
    login.findChild<QLineEdit *>(QStringLiteral("edtPassword"))->setText(UserPassword::initialAdminPassword());
    login.findChild<QPushButton *>(QStringLiteral("btnLogin"))->click();
    (void)QTest::qWaitFor([&] { return w.isVisible(); }, 10000);
    w.showNormal();
    w.resize(kWindowSize);
    w.move(0, 0);

    // Connection settings and the connect.
    shootShown(w.dlgCommunicate(), QStringLiteral("connection.png"));
    w.dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    // The preview takes the device's address from the settings.
    openConfig()->setValue(ConfigKey::NetIp, QStringLiteral("127.0.0.1"));
    peer.addReply("<^CardType>", "<CardTyep:Preview>\r\n");
    peer.addReply("/*Type;", "<ZLK-1600>\r\n");
    peer.addReply("/:ScanPortType;", portScan());
    peer.addReply("/:ScanPortResolution;", resolutions());
    button(w, QStringLiteral("connectCPUButton"))->click();
    peer.waitForText("<^MAP>", 10000);
    DevicePeer::pump(6000);

    // The matrix with one plan in the drawer.
    clickTab(w, QStringLiteral("tabMatrixChange"));
    {
        ModalAnswerer nameDialog;
        ModalAnswerer box;
        nameDialog.answerWith([&box](QWidget *dialog) {
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral("Morning"));
            save(dialog, QStringLiteral("planname.png"));
            box.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 1500);
            ModalAnswerer::clickObject(QStringLiteral("m_pBtnOK"))(dialog);
        });
        w.getMatrixPlanTree()->saveNewPlan();
        (void)QTest::qWaitFor([&] { return box.answered() || box.timedOut(); }, 3000);
    }
    openDrawerPage(w, "Profiles(PC)");
    save(&w, QStringLiteral("matrix.png"));

    // The walls.
    clickTab(w, QStringLiteral("tabVideoSplice"));
    button(w, QStringLiteral("screenWall1Button"))->click();
    w.findChild<QSlider *>(QStringLiteral("scaleSlider"))->setValue(130);
    QTest::qWait(1500);
    save(&w, QStringLiteral("wall.png"));
    // The splice dialogs as the ribbon's buttons open them.
    shootModal([&w] { button(w, QStringLiteral("spliceButton"))->click(); }, QStringLiteral("splice.png"));
    shootOpened([&w] { button(w, QStringLiteral("screenGroupButton"))->click(); }, w.getScreenGroupDialog(),
                QStringLiteral("screenmap.png"));
    CDlgSpliceSetResolution *resolution = w.getSpliceResolutionDialog();
    button(w, QStringLiteral("screenJointResolution"))->click();
    shootOpened([resolution] { button(*resolution, QStringLiteral("btnAddResolution"))->click(); },
                resolution->addDialog(), QStringLiteral("addresolution.png"));
    shootOpened([] {}, resolution, QStringLiteral("resolution.png"));

    // Polling.
    clickTab(w, QStringLiteral("tabMatrixChange"));
    shootModal([&w] { button(w, QStringLiteral("btnPollMatrixPlan"))->click(); }, QStringLiteral("poll.png"));

    // Users.
    clickTab(w, QStringLiteral("tabSystemSetting"));
    shootModal([&w] { button(w, QStringLiteral("userManagerButton"))->click(); }, QStringLiteral("users.png"));

    // Center control.
    shootOpened([&w] { button(w, QStringLiteral("centerControlSettingButton"))->click(); },
                w.findChild<QDialog *>(QStringLiteral("CDlgCenterControlSetting")), QStringLiteral("centercontrol.png"));

    // Firmware: the dialog as a serial link opens it.
    {
        CDlgFirmwareUpgrade firmware(&w);
        shootShown(&firmware, QStringLiteral("firmware.png"));
    }

    g_pWidget = nullptr;
    widget.reset();
    streams.terminate();
    streams.waitForFinished(5000);
    return 0;
}
