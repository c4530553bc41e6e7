// The login at start-up, inside a running event loop as main runs it: a
// login shows the main window and the program keeps running; closing the
// login ends the program; a remembered project that is gone is reported once
// and forgotten.

#include "users/cdlglogin.h"

#include "app/configkeys.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"

#include "modalanswerer.h"
#include "programfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestCDlgLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loginShowsMainWindowAndKeepsRunning();
    void closingWithoutLoginEndsProgram_data();
    void closingWithoutLoginEndsProgram();
    void emptyUserNameIsRefused();
    void loginHandsUserToMainWindow();
    void lastProject_data();
    void lastProject();

private:
    // Runs the application's event loop as main does, with step run once it
    // has started; returns whether the loop ended by itself within timeoutMs.
    bool runEventLoop(const std::function<void()> &step, int timeoutMs);

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Widget> m_widget;
};

void TestCDlgLogin::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
}

void TestCDlgLogin::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
}

void TestCDlgLogin::cleanup()
{
    g_pWidget = nullptr;
    m_widget.reset();
    g_strAppDir.clear();
    m_folder.reset();
}

bool TestCDlgLogin::runEventLoop(const std::function<void()> &step, int timeoutMs)
{
    bool timedOut = false;
    QTimer::singleShot(0, step);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    watchdog.start(timeoutMs);
    QApplication::exec();
    return !timedOut;
}

void TestCDlgLogin::loginShowsMainWindowAndKeepsRunning()
{
    CDlgLogin login;
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    QVERIFY(!m_widget->isVisible());
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);

    bool visibleAfterLogin = false;
    const bool endedByItself = runEventLoop([&] {
        login.findChild<QPushButton *>(QStringLiteral("btnLogin"))->click();
        QTimer::singleShot(300, [&] { visibleAfterLogin = m_widget->isVisible(); });
    }, 800);

    QVERIFY(!endedByItself);   // the program runs on behind the main window
    QCOMPARE(lastClosed.count(), 0);
    QVERIFY(visibleAfterLogin);
    QVERIFY(!login.isVisible());
    QCOMPARE(login.result(), 0);
    m_widget->hide();
}

void TestCDlgLogin::closingWithoutLoginEndsProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    QTest::newRow("window system") << "close";
}

void TestCDlgLogin::closingWithoutLoginEndsProgram()
{
    QFETCH(QString, how);
    CDlgLogin login;
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));

    const bool endedByItself = runEventLoop([&] {
        if (how == QLatin1String("button"))
            login.findChild<QPushButton *>(QStringLiteral("btnCloseDialog"))->click();
        else
            login.close();
    }, 3000);

    QVERIFY(endedByItself);
    QVERIFY(!login.isVisible());
    QVERIFY(!m_widget->isVisible());
}

void TestCDlgLogin::emptyUserNameIsRefused()
{
    CDlgLogin login;
    login.show();
    login.findChild<QLineEdit *>(QStringLiteral("edtUserName"))->clear();
    login.findChild<QPushButton *>(QStringLiteral("btnLogin"))->click();

    QVERIFY(login.isVisible());
    QVERIFY(!m_widget->isVisible());
    QCOMPARE(login.findChild<QLabel *>(QStringLiteral("lblNotice"))->text(),
             QStringLiteral("Please input user name"));
    QVERIFY(login.findChild<QPushButton *>(QStringLiteral("btnLogin"))->isEnabled());
    // The notice goes away by itself.
    QTRY_VERIFY_WITH_TIMEOUT(login.findChild<QLabel *>(QStringLiteral("lblNotice"))->text().isEmpty(), 4000);
}

// Until accounts are read from the project, whoever logs in is an
// administrator: nothing on the ribbon is disabled.
void TestCDlgLogin::loginHandsUserToMainWindow()
{
    CDlgLogin login;
    login.show();
    login.findChild<QLineEdit *>(QStringLiteral("edtUserName"))->setText(QStringLiteral("night shift"));
    QVERIFY(!m_widget->getMainView()->getScene());

    login.findChild<QPushButton *>(QStringLiteral("btnLogin"))->click();

    QVERIFY(m_widget->isVisible());
    QVERIFY(m_widget->getMainView()->getScene());
    QCOMPARE(m_widget->userName(), QStringLiteral("night shift"));
    QCOMPARE(m_widget->userType(), QStringLiteral("Administrators"));
    QCOMPARE(m_widget->getUserLevel(), 3);
    QCOMPARE(m_widget->findChild<QLabel *>(QStringLiteral("lblCurrentUser"))->text(),
             QStringLiteral("  Current User:night shift"));
    for (const char *name : {"spliceButton", "userManagerButton", "btnPollJointPlan", "openProjectButton"})
        QVERIFY2(m_widget->findChild<QAbstractButton *>(QLatin1String(name))->isEnabled(), name);
    QCOMPARE(m_widget->findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text(),
             QStringLiteral("Mireltra Switchers V1.0.22(05) (Unconnect)"));
    m_widget->hide();
}

void TestCDlgLogin::lastProject_data()
{
    QTest::addColumn<QString>("remembered");   // "<gone>", "<existing>" or a literal value
    QTest::addColumn<bool>("told");

    QTest::newRow("gone") << "<gone>" << true;
    QTest::newRow("existing") << "<existing>" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("missing key") << "<none>" << false;
}

void TestCDlgLogin::lastProject()
{
    QFETCH(QString, remembered);
    QFETCH(bool, told);

    QString path = remembered;
    if (remembered == QLatin1String("<gone>"))
        path = m_folder->filePath(QStringLiteral("Project/old wall.QXW"));
    if (remembered == QLatin1String("<existing>")) {
        path = m_folder->filePath(QStringLiteral("Project/kept.QXW"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    if (remembered != QLatin1String("<none>"))
        m_folder->writeConfig(ConfigKey::ProjectPath, path);
    QFile config(m_folder->configPath());
    const QByteArray configBefore = config.open(QIODevice::ReadOnly) ? config.readAll() : QByteArray();
    config.close();

    CDlgLogin login;
    login.show();
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), told ? 5000 : 300);
    login.findChild<QPushButton *>(QStringLiteral("btnLogin"))->click();
    QTRY_VERIFY(answerer.answered() || answerer.timedOut());

    QVERIFY(m_widget->isVisible());
    QCOMPARE(answerer.answered(), told);
    if (told) {
        QVERIFY2(answerer.seenText().contains(QStringLiteral("   Information")), qPrintable(answerer.seenText()));
        QVERIFY2(answerer.seenText().contains(QStringLiteral("Last project (") + path
                                              + QStringLiteral(") cannot find, opened default replace!")),
                 qPrintable(answerer.seenText()));
        // Told once: the remembered path is forgotten.
        QCOMPARE(m_folder->readConfig(ConfigKey::ProjectPath, QStringLiteral("?")).toString(), QString());
    } else {
        const QByteArray configAfter = config.open(QIODevice::ReadOnly) ? config.readAll() : QByteArray();
        QCOMPARE(configAfter, configBefore);
    }
    m_widget->hide();
}

QTEST_MAIN(TestCDlgLogin)
#include "tst_cdlglogin.moc"
