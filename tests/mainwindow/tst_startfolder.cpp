// The file dialogs that start on the desktop: each starts in the user's
// desktop folder when there is one, and in the home folder when there is
// none (never in a folder that does not exist, which the file dialog would
// take for a file name). Home is a folder of the test's own; the desktop is
// its "Desktop" folder, or the one named by the user-dirs settings.

#include "helper_devicelink.h"
#include "helper_mainwindow.h"

#include "devicepeer.h"
#include "modalanswerer.h"

#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/startfolder.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplan.h"
#include "programmable/cdlgcentercontrolsetting.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

class TestStartFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helper_data();
    void helper();
    void dialogs_data();
    void dialogs();

private:
    // Home folder; desktop: "" none, "Desktop" or a folder named by user-dirs.dirs.
    void makeHome(const QString &desktop, bool namedInUserDirs);

    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

void TestStartFolder::init()
{
    m_oldHome = qgetenv("HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path() + QStringLiteral("/.config")));
}

void TestStartFolder::cleanup()
{
    qputenv("HOME", m_oldHome);
    if (m_oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    m_home.reset();
}

void TestStartFolder::makeHome(const QString &desktop, bool namedInUserDirs)
{
    QDir home(m_home->path());
    if (namedInUserDirs) {
        QVERIFY(home.mkpath(QStringLiteral(".config")));
        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/" + QFile::encodeName(desktop) + "\"\n");
    }
    if (!desktop.isEmpty() && !namedInUserDirs)
        QVERIFY(home.mkpath(desktop));
}

void TestStartFolder::helper_data()
{
    QTest::addColumn<QString>("desktop");       // folder made under home ("" none)
    QTest::addColumn<bool>("namedInUserDirs");  // user-dirs.dirs names the desktop
    QTest::addColumn<bool>("made");             // the named folder exists
    QTest::addColumn<QString>("expected");      // under home, "" for home itself

    QTest::newRow("no desktop folder: home") << "" << false << false << "";
    QTest::newRow("Desktop folder") << "Desktop" << false << true << "Desktop";
    QTest::newRow("desktop named in user-dirs") << "Schreibtisch" << true << true << "Schreibtisch";
    QTest::newRow("named desktop missing: home") << "Schreibtisch" << true << false << "";
}

void TestStartFolder::helper()
{
    QFETCH(QString, desktop);
    QFETCH(bool, namedInUserDirs);
    QFETCH(bool, made);
    QFETCH(QString, expected);
    makeHome(desktop, namedInUserDirs);
    if (made && namedInUserDirs)
        QVERIFY(QDir(m_home->path()).mkpath(desktop));

    const QString home = QDir(m_home->path()).canonicalPath();
    QCOMPARE(QDir(StartFolder::desktopOrHome()).canonicalPath(),
             expected.isEmpty() ? home : home + QLatin1Char('/') + expected);
}

void TestStartFolder::dialogs_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("withDesktop");
    QTest::addColumn<QString>("proposed");   // the file name the dialog offers
    const QList<QPair<const char *, const char *>> dialogs = {
        {"export project", ""},
        {"open project", ""},
        {"device status", "DeviceStatus"},
        {"splice plan instructions", "JointPlanOrder"},
        {"center-control import", ""}};
    for (const auto &d : dialogs) {
        for (bool withDesktop : {true, false})
            QTest::addRow("%s, %s desktop", d.first, withDesktop ? "with" : "without")
                << QString::fromLatin1(d.first) << withDesktop << QString::fromLatin1(d.second);
    }
}

void TestStartFolder::dialogs()
{
    QFETCH(QString, dialog);
    QFETCH(bool, withDesktop);
    makeHome(withDesktop ? QStringLiteral("Desktop") : QString(), false);
    const QString home = QDir(m_home->path()).canonicalPath();
    const QString expected = withDesktop ? home + QStringLiteral("/Desktop") : home;

    MainWindowFixture fixture;
    fixture.login(QStringLiteral("Administrators"));
    // Nothing to save first: the dialog comes at once.
    g_pProjectModified->clear();
    Widget &w = fixture.widget();
    DevicePeer peer;

    std::function<void()> ask;
    if (dialog == QLatin1String("export project")) {
        ask = [&] { fixture.button(QStringLiteral("exportProjectButton"))->click(); };
    } else if (dialog == QLatin1String("open project")) {
        ask = [&] { fixture.button(QStringLiteral("openProjectButton"))->click(); };
    } else if (dialog == QLatin1String("device status")) {
        QVERIFY(connectToAnsweringDevice(fixture, peer));
        ask = [&] { fixture.button(QStringLiteral("exportDeviceStatus"))->click(); };
    } else if (dialog == QLatin1String("splice plan instructions")) {
        ask = [&] { w.getJointPlanTree()->sl_ExportPlanOrder(); };
    } else {
        auto *centerControl = w.findChild<CDlgCenterControlSetting *>();
        QVERIFY(centerControl);
        ask = [centerControl] {
            centerControl->findChild<QAbstractButton *>(QStringLiteral("btnImport"))->click();
        };
    }

    // The folder the dialog shows and the name it proposes, then Cancel.
    QString startedIn = QStringLiteral("not asked");
    QString proposed;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget *modal) {
        auto *files = qobject_cast<QFileDialog *>(modal);
        QVERIFY(files);
        startedIn = files->directory().absolutePath();
        if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            proposed = name->text();
        files->reject();
    });
    ask();
    QVERIFY(answerer.answered());
    QCOMPARE(QDir(startedIn).canonicalPath(), expected);
    QTEST(proposed, "proposed");
}

QTEST_MAIN(TestStartFolder)
#include "tst_startfolder.moc"
