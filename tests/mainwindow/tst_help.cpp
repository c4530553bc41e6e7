// Help: the stored copy beside the program (every byte rotated left by one
// bit) is restored into the readable copy, which is then opened; a copy
// already restored is opened as it is; without a document, or without a
// program to open it, the operator is told. A restore that cannot be
// completed leaves no readable copy behind. The desktop opens the copy
// through xdg-open where there is one (here a script in place of it, on a
// search path of the test's own), otherwise through Qt's own launcher (a
// URL handler stands in for it).

#include "helper_mainwindow.h"

#include "app/globals.h"
#include "mainwindow/helpdocument.h"
#include "mainwindow/widget.h"

#include "modalanswerer.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <signal.h>
#include <sys/types.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The missing-reader warning came, or none within quietMs.
void checkReaderWarning(const ModalAnswerer &answerer, bool warned, int quietMs)
{
    if (warned) {
        QTRY_VERIFY_WITH_TIMEOUT(answerer.answered(), 20000);
        QVERIFY2(answerer.seenText().contains(
                     QLatin1String("File open failed, please make sure the installation PDF reader!")),
                 qPrintable(answerer.seenText()));
    } else {
        QTest::qWait(quietMs);
        QVERIFY2(!answerer.answered(), qPrintable(answerer.seenText()));
    }
}

} // namespace

// Stands in for the desktop's document viewer.
class DocumentOpener : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void restoredThenOpened_data();
    void restoredThenOpened();
    void restoredCopyOpenedAsItIs();
    void noDocument_data();
    void noDocument();
    void noViewer();
    void desktopOpener_data();
    void desktopOpener();
    void viewerEnds_data();
    void viewerEnds();

private:
    // An executable script of that name on the test's search path.
    bool putProgram(const QString &name, const QString &script) const;
    QString inFolder(const QString &name) const { return g_strAppDir + name; }
    // Presses F1 (or the Help button) with the answerer armed; the box's texts.
    QString askForHelp(bool key);

    std::unique_ptr<MainWindowFixture> m_fixture;
    DocumentOpener m_opener;
    // The search path of programs: none but the ones a test puts there.
    std::unique_ptr<QTemporaryDir> m_programs;
    QByteArray m_path;
};

void TestHelp::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_opener.opened.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");
    m_programs = std::make_unique<QTemporaryDir>();
    m_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_programs->path()));
}

void TestHelp::cleanup()
{
    qputenv("PATH", m_path);
    m_programs.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_fixture.reset();
}

QString TestHelp::askForHelp(bool key)
{
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 1000);
    if (key)
        QTest::keyClick(&m_fixture->widget(), Qt::Key_F1);
    else
        m_fixture->button(QStringLiteral("helpButton"))->click();
    return answerer.answered() ? answerer.seenText() : QString();
}

void TestHelp::restoredThenOpened_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<bool>("key");
    // The copy's name is a symbolic link to someone else's file.
    QTest::addColumn<bool>("linkAtCopy");
    QTest::newRow("abc, Help button") << QByteArray("\xC2\xC4\xC6") << QByteArray("abc") << false << false;
    QTest::newRow("abc, F1") << QByteArray("\xC2\xC4\xC6") << QByteArray("abc") << true << false;
    QTest::newRow("low and high bits") << QByteArray("\x01\x80\x03\xFF\x00", 5) << QByteArray("\x80\x40\x81\xFF\x00", 5)
                                       << false << false;
    QTest::newRow("a symbolic link at the copy's name") << QByteArray("\xC2\xC4\xC6") << QByteArray("abc") << true
                                                        << true;
}

void TestHelp::restoredThenOpened()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, plain);
    QFETCH(bool, key);
    QFETCH(bool, linkAtCopy);
    QVERIFY(writeFile(inFolder(HelpDocument::kStoredName), stored));
    QTemporaryDir elsewhere;
    const QString theirs = elsewhere.filePath(QStringLiteral("theirs.pdf"));
    if (linkAtCopy) {
        QVERIFY(writeFile(theirs, "%PDF theirs"));
        QVERIFY(QFile::link(theirs, inFolder(HelpDocument::kRestoredName)));
    }

    QCOMPARE(askForHelp(key), QString());

    QVERIFY(!QFileInfo(inFolder(HelpDocument::kRestoredName)).isSymLink());
    QCOMPARE(readFile(inFolder(HelpDocument::kRestoredName)), plain);
    QCOMPARE(readFile(inFolder(HelpDocument::kStoredName)), stored);
    QCOMPARE(m_opener.opened, QList<QUrl>{QUrl::fromLocalFile(inFolder(HelpDocument::kRestoredName))});
    if (linkAtCopy)
        QCOMPARE(readFile(theirs), QByteArray("%PDF theirs"));
}

void TestHelp::restoredCopyOpenedAsItIs()
{
    QVERIFY(writeFile(inFolder(HelpDocument::kStoredName), "\xC2\xC4\xC6"));
    QVERIFY(writeFile(inFolder(HelpDocument::kRestoredName), "%PDF kept"));

    QCOMPARE(askForHelp(false), QString());

    QCOMPARE(readFile(inFolder(HelpDocument::kRestoredName)), QByteArray("%PDF kept"));
    QCOMPARE(readFile(inFolder(HelpDocument::kStoredName)), QByteArray("\xC2\xC4\xC6"));
    QCOMPARE(m_opener.opened.size(), 1);
}

void TestHelp::noDocument_data()
{
    QTest::addColumn<bool>("unreadableStoredCopy");
    QTest::newRow("both copies missing") << false;
    // A stored copy that cannot be read (here a folder of that name).
    QTest::newRow("stored copy unreadable") << true;
}

void TestHelp::noDocument()
{
    QFETCH(bool, unreadableStoredCopy);
    if (unreadableStoredCopy)
        QVERIFY(QDir().mkdir(inFolder(HelpDocument::kStoredName)));

    const QString seen = askForHelp(true);

    QVERIFY2(seen.contains(QLatin1String("File open failed, please confirm whether there is help documentation!")),
             qPrintable(seen));
    QVERIFY(seen.contains(QLatin1String("Warning")));
    QVERIFY(!QFile::exists(inFolder(HelpDocument::kRestoredName)));
    QVERIFY(m_opener.opened.isEmpty());
    // Nothing half-written either.
    const QStringList left = QDir(g_strAppDir).entryList({QStringLiteral("*Help*")}, QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(','))));
}

// Without a handler and without any program on the search path the desktop
// cannot open the document.
void TestHelp::noViewer()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(writeFile(inFolder(HelpDocument::kStoredName), "\xC2\xC4\xC6"));
    const QString seen = askForHelp(false);

    QVERIFY2(seen.contains(QLatin1String("File open failed, please make sure the installation PDF reader!")),
             qPrintable(seen));
    // The restored copy stays for the next time.
    QCOMPARE(readFile(inFolder(HelpDocument::kRestoredName)), QByteArray("abc"));
}

void TestHelp::desktopOpener_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("warned");
    // xdg-open's own codes: 0 opened, 3 no program for the file, 4 the
    // program failed.
    QTest::newRow("the viewer opens the guide") << 0 << false;
    QTest::newRow("the desktop knows no PDF viewer") << 3 << true;
    QTest::newRow("the viewer cannot open the file") << 4 << true;
}

// With xdg-open on the search path the guide goes to it, and its answer
// tells whether a viewer took the guide; Qt's launcher is not asked.
void TestHelp::desktopOpener()
{
    QFETCH(int, exitCode);
    QFETCH(bool, warned);
    const QString asked = m_programs->filePath(QStringLiteral("asked"));
    QVERIFY(putProgram(QStringLiteral("xdg-open"), QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\nexit %2\n")
                                                       .arg(asked)
                                                       .arg(exitCode)));
    QVERIFY(writeFile(inFolder(HelpDocument::kStoredName), "\xC2\xC4\xC6"));

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 30000);
    QTest::keyClick(&m_fixture->widget(), Qt::Key_F1);
    // The box comes when xdg-open has ended, after the key press.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(asked), 20000);
    checkReaderWarning(answerer, warned, 500);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(readFile(asked), (inFolder(HelpDocument::kRestoredName) + QLatin1Char('\n')).toUtf8());
    QVERIFY(m_opener.opened.isEmpty());
    // The readable copy stays in the program folder for any viewer.
    QCOMPARE(readFile(inFolder(HelpDocument::kRestoredName)), QByteArray("abc"));
}

bool TestHelp::putProgram(const QString &name, const QString &script) const
{
    const QString file = m_programs->filePath(name);
    return writeFile(file, script.toUtf8())
           && QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestHelp::viewerEnds_data()
{
    QTest::addColumn<bool>("crashesLater");
    QTest::addColumn<bool>("warned");
    QTest::newRow("the viewer fails at once") << false << true;
    QTest::newRow("the viewer crashes after showing the guide") << true << false;
}

// Where xdg-open runs the viewer itself it ends when the viewer does, with
// a failure code when the viewer fails (as xdg-open of a desktop without a
// session does). A viewer that fails at once has opened nothing; one that
// goes down after it has shown the guide for a while did open it.
void TestHelp::viewerEnds()
{
    QFETCH(bool, crashesLater);
    QFETCH(bool, warned);
    const QString pidFile = m_programs->filePath(QStringLiteral("viewer.pid"));
    const QString ended = m_programs->filePath(QStringLiteral("ended"));
    QVERIFY(putProgram(QStringLiteral("xdg-open"),
                       QStringLiteral("#!/bin/sh\nviewer \"$1\"\nstatus=$?\necho $status > '%1'\n"
                                      "[ $status -eq 0 ] || exit 4\n")
                           .arg(ended)));
    QVERIFY(putProgram(QStringLiteral("viewer"),
                       crashesLater ? QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec /bin/sleep 600\n").arg(pidFile)
                                    : QStringLiteral("#!/bin/sh\nexit 1\n")));
    QVERIFY(writeFile(inFolder(HelpDocument::kStoredName), "\xC2\xC4\xC6"));

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 120000);
    QTest::keyClick(&m_fixture->widget(), Qt::Key_F1);
    if (crashesLater) {
        QTRY_VERIFY_WITH_TIMEOUT(!readFile(pidFile).trimmed().isEmpty(), 20000);
        const auto viewer = static_cast<pid_t>(readFile(pidFile).trimmed().toLongLong());
        QVERIFY(viewer > 0);
        const auto noViewerLeft = qScopeGuard([viewer] { ::kill(viewer, SIGKILL); });
        // The guide has been shown well beyond the time a failing viewer takes.
        QTest::qWait(HelpDocument::kViewerSettledMs + 3000);
        QVERIFY(!QFile::exists(ended));
        QVERIFY2(!answerer.answered(), qPrintable(answerer.seenText()));
        QCOMPARE(::kill(viewer, SIGSEGV), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!readFile(ended).trimmed().isEmpty(), 20000);
    QVERIFY(readFile(ended).trimmed() != "0");
    checkReaderWarning(answerer, warned, 2000);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(readFile(inFolder(HelpDocument::kRestoredName)), QByteArray("abc"));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
