// The ribbon's two center-control buttons on a main window of its own
// program folder: the start button runs the simulator on the checked project
// or, with none, leads the operator to the projects; on a program folder laid
// out as an installation, the projects' dialog imports a simulator project.

#include "app/cappstatus.h"
#include "app/globals.h"
#include "app/startup.h"
#include "mainwindow/widget.h"
#include "programmable/cdatabasecenterctrlproperty.h"
#include "programmable/cdlgcentercontrolsetting.h"

#include "helper_centercontrol.h"
#include "programfolder.h"

#include "modalanswerer.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs the main window against a program folder laid out as an installation and checks the two
// center-control buttons by what they leave behind: a record written by a stub simulator, the
// ribbon's current tab, the settings dialog's state, and the imported registry row and files. init
// gives each test a fresh folder, points g_strAppDir at it and replaces g_pAppStatus. buildWindow
// then creates the Widget and publishes it in g_pWidget, which cleanup clears before destroying
// the window. The static flag makes resource and global-manager setup happen once per process,
// since init calls it before every test.
static void initResourcesOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

class TestCenterControlRibbon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startButtonRunsCheckedProject();
    void startButtonWithoutProjectShowsProjects();
    void settingButtonShowsProjects();
    void importOnAnInstalledProgramFolder();

private:
    // The trailing slash matters because callers append file names directly, so adding
    // "Pjt.CntrCtrl" gives a file inside the CenterControl folder.
    QString centerControl() const { return m_folder->filePath(QStringLiteral("CenterControl/")); }
    void buildWindow();
    QAbstractButton *button(const char *name) const
    {
        return m_widget->findChild<QAbstractButton *>(QLatin1String(name));
    }
    CDlgCenterControlSetting *dialog() const
    {
        // Takes the first CDlgCenterControlSetting under the window whatever its name. The
        // start-button check calls isVisible on it, so the window must already own the dialog even
        // when it was never opened.
        return m_widget->findChild<CDlgCenterControlSetting *>();
    }

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Widget> m_widget;
};

void TestCenterControlRibbon::init()
{
    initResourcesOnce();
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
    // Deleting null is a no-op on the first run; later runs drop the status left by the previous
    // test's window.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    // The program folder comes laid out as an installation.
    QVERIFY(QFileInfo(centerControl()).isDir());
}

void TestCenterControlRibbon::cleanup()
{
    // Cleared before the reset so the global never points at a window that is being destroyed.
    g_pWidget = nullptr;
    m_widget.reset();
}

void TestCenterControlRibbon::buildWindow()
{
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
    m_widget->show();
}

void TestCenterControlRibbon::startButtonRunsCheckedProject()
{
    {
        // The inner scope ends the registry object before the window is built and reads the same
        // file; Hall goes in first with device ID 1.
        CDataBaseCenterCtrlProperty registry(centerControl() + QStringLiteral("Pjt.CntrCtrl"));
        QVERIFY(registry.insertProject(QStringLiteral("Hall"), QStringLiteral("10.0.0.1"),
                                       QStringLiteral("1")));
        QVERIFY(registry.insertProject(QStringLiteral("Lobby"), QStringLiteral("10.0.0.2"),
                                       QStringLiteral("2")));
    }
    const QString record = m_folder->filePath(QStringLiteral("started.txt"));
    const QString stub = centerControl() + QStringLiteral("Simulator.exe");
    QVERIFY(makeSimulatorStub(stub, record));
    buildWindow();

    button("centerControlButton")->click();
    // The stub runs as a separate process, so QTRY polls, turning the event loop, for up to ten
    // seconds until the record appears.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    // Hall, the first row, is the one started; the record's lines are the canonical CenterControl
    // folder, then device ID 1, then the name Hall.
    QCOMPARE(QString::fromUtf8(FileContent::bytesOf(record)),
             QFileInfo(centerControl()).canonicalFilePath() + QStringLiteral("\n1\nHall\n"));
    QVERIFY(!dialog()->isVisible());
}

void TestCenterControlRibbon::startButtonWithoutProjectShowsProjects()
{
    buildWindow();
    auto *ribbon = m_widget->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // Without this the comparison after the click could pass even if the click changed nothing.
    QVERIFY(ribbon->currentWidget()->objectName() != QLatin1String("tabSystemSetting"));

    button("centerControlButton")->click();
    QCOMPARE(ribbon->currentWidget()->objectName(), QStringLiteral("tabSystemSetting"));
    // The system tab is expected at index 4 as well as by name.
    QCOMPARE(ribbon->currentIndex(), 4);
    QVERIFY(dialog()->isVisible());
    QVERIFY(dialog()->isModal());
    // With an empty registry the click must not start the simulator stub at all.
    QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("started.txt"))));
}

void TestCenterControlRibbon::settingButtonShowsProjects()
{
    buildWindow();
    button("centerControlSettingButton")->click();
    QVERIFY(dialog()->isVisible());
    QVERIFY(dialog()->isModal());
}

void TestCenterControlRibbon::importOnAnInstalledProgramFolder()
{
    QTemporaryDir desktop;
    // The picked project lies outside the program folder, so the import has to copy it in.
    const QString picked = desktop.filePath(QStringLiteral("Hall.KRB"));
    QVERIFY(makeSimulatorProject(picked, QString::fromLatin1(kTwoPagesSql)));
    buildWindow();
    button("centerControlSettingButton")->click();
    QVERIFY(dialog()->isVisible());

    ModalAnswerer answerer;
    // The answerer is armed before the click because the file dialog blocks until it is answered.
    answerer.answerWith(ModalAnswerer::chooseFile(picked));
    dialog()->findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
    QVERIFY(answerer.answered());

    // The row's name matches the picked file's base name; the host and device ID are not passed by
    // the test itself.
    QCOMPARE(sqlite3(centerControl() + QStringLiteral("Pjt.CntrCtrl"),
                     QStringLiteral("SELECT cccp_ProjectName, cccp_HostIP, cccp_DeviceID "
                                    "FROM CCenterCtrlProperty;"))
                 .output,
             QStringLiteral("Hall|192.168.1.50|7\n"));
    // The project file is copied byte for byte into a folder named after the project.
    QVERIFY(sameBytes(centerControl() + QStringLiteral("Hall/touchctrl.db"), picked));
    QVERIFY(QFileInfo(centerControl() + QStringLiteral("Hall/Pic")).isDir());
    QVERIFY(QFileInfo::exists(centerControl() + QStringLiteral("Hall/Pic/1/1_1.png")));
}

QTEST_MAIN(TestCenterControlRibbon)
#include "tst_centercontrolribbon.moc"
