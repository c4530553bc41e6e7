// The operator's guide as the build delivers it beside the program: the
// stored copy is the PDF with every byte rotated left by one bit, Help
// restores it into a PDF whose text holds every heading of the guide's source
// and whose pictures are all there; the build-time writer refuses a guide
// whose picture cannot be read. The desktop opens the guide through
// xdg-open; a script in its place, first on the search path, takes it here.
// The guide names in bold every entry of an input's menu as the English
// program shows it.

#include "helper_mainwindow.h"
#include "helperprocess.h"

#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "contextmenu.h"
#include "inputs/ctreewidgetsignal.h"
#include "mainwindow/helpdocument.h"
#include "mainwindow/widget.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString buildFolder()
{
    return qEnvironmentVariable("CORVEXA_BUILD_DIR") + QLatin1Char('/');
}

QString guideSource()
{
    return qEnvironmentVariable("CORVEXA_SOURCE_DIR") + QStringLiteral("/docs/help/guide.md");
}

// Runs a poppler program on a PDF; its standard output.
QByteArray poppler(const QString &program, const QStringList &arguments)
{
    HelperProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s failed (poppler-utils must be installed): %s", qPrintable(program),
                 process.readAllStandardError().constData());
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

// Blanks and line breaks as one blank; ligatures (the PDF's "ﬁ") as their letters.
QString simplified(QString text)
{
    return text.normalized(QString::NormalizationForm_KC)
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

class TestHelpGuide : public QObject
{
    Q_OBJECT

private slots:
    void storedBesideTheProgram();
    void helpOpensTheGuide();
    void writerRefusesAnUnreadablePicture_data();
    void writerRefusesAnUnreadablePicture();
    void inputMenuIsInTheGuide_data();
    void inputMenuIsInTheGuide();
};

void TestHelpGuide::storedBesideTheProgram()
{
    const QByteArray stored = readFile(buildFolder() + HelpDocument::kStoredName);
    // "%PDF-" rotated left by one bit; a plain copy would begin "%PDF-" itself.
    QVERIFY2(stored.startsWith(QByteArray("\x4A\xA0\x88\x8C\x5A")), stored.left(8).toHex().constData());
    QVERIFY(stored.size() > 10000);
}

void TestHelpGuide::helpOpensTheGuide()
{
    MainWindowFixture fixture;
    // The desktop's opener: notes what it was given and succeeds.
    QTemporaryDir programs;
    const QString asked = programs.filePath(QStringLiteral("asked"));
    const QString opener = programs.filePath(QStringLiteral("xdg-open"));
    QVERIFY(writeFile(opener, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(asked).toUtf8()));
    QVERIFY(QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(programs.path()) + QDir::listSeparator().toLatin1() + path);
    QVERIFY(QFile::copy(buildFolder() + HelpDocument::kStoredName, g_strAppDir + HelpDocument::kStoredName));

    fixture.button(QStringLiteral("helpButton"))->click();

    const QString restored = g_strAppDir + HelpDocument::kRestoredName;
    QTRY_COMPARE_WITH_TIMEOUT(readFile(asked), (restored + QLatin1Char('\n')).toUtf8(), 20000);
    const QByteArray pdf = readFile(restored);
    QVERIFY(pdf.startsWith("%PDF-1."));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));

    // Every heading of the source, in the text of the PDF.
    const QString text = simplified(QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {restored, QStringLiteral("-")})));
    QVERIFY(!text.isEmpty());
    const QString source = QString::fromUtf8(readFile(guideSource()));
    const QRegularExpression heading(QStringLiteral("^#{1,3} +(.+)$"), QRegularExpression::MultilineOption);
    int headings = 0;
    for (auto it = heading.globalMatch(source); it.hasNext(); ++headings) {
        const QString title = simplified(it.next().captured(1).trimmed());
        QVERIFY2(text.contains(title), qPrintable(title));
    }
    QVERIFY(headings >= 12);
    // The words the title bar shows for the link, as the guide names them.
    for (const char *state : {"(Connected)", "(Connecting...)", "(Disconnect)", "(Disconnect connect again...)"})
        QVERIFY2(text.contains(QLatin1String(state)), state);

    // Every picture the source names is in the PDF.
    const int pictures = source.count(QRegularExpression(QStringLiteral("!\\[[^\\]]*\\]\\(")));
    const QStringList listed = QString::fromUtf8(poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), restored}))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two header lines, then one line per image (a picture with transparency adds a mask line).
    const int images = listed.filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\b"))).size();
    QVERIFY(pictures >= 5);
    QCOMPARE(images, pictures);
}

void TestHelpGuide::writerRefusesAnUnreadablePicture_data()
{
    QTest::addColumn<QByteArray>("guide");
    QTest::addColumn<bool>("written");
    QTest::newRow("a picture that is there") << QByteArray("# Title\n\n![A](shot.png)\n") << true;
    QTest::newRow("a missing picture") << QByteArray("# Title\n\n![A](gone.png)\n") << false;
    QTest::newRow("a picture that is no picture") << QByteArray("# Title\n\n![A](broken.png)\n") << false;
}

void TestHelpGuide::writerRefusesAnUnreadablePicture()
{
    QFETCH(QByteArray, guide);
    QFETCH(bool, written);
    QTemporaryDir dir;
    QImage shot(40, 20, QImage::Format_RGB32);
    shot.fill(Qt::blue);
    QVERIFY(shot.save(dir.filePath(QStringLiteral("shot.png"))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("broken.png")), "not a picture"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("guide.md")), guide));
    const QString stored = dir.filePath(HelpDocument::kStoredName);

    HelperProcess writer;
    writer.start(buildFolder() + QStringLiteral("tools/corvexa_helpdocument_writer"),
                 {dir.filePath(QStringLiteral("guide.md")), stored});
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode() == 0, written);
    QCOMPARE(QFile::exists(stored), written);
    if (!written)
        QVERIFY(writer.readAllStandardError().contains(".png"));
    else
        QVERIFY(readFile(stored).startsWith(QByteArray("\x4A\xA0\x88\x8C\x5A")));
}

void TestHelpGuide::inputMenuIsInTheGuide_data()
{
    QTest::addColumn<int>("cardType");
    QTest::newRow("HDMI input") << 5;
    QTest::newRow("IP input") << 16;
}

void TestHelpGuide::inputMenuIsInTheGuide()
{
    QFETCH(int, cardType);
    MainWindowFixture fixture(QStringLiteral(":/english"));
    CTreeWidgetSignal *tree = fixture.widget().getSignalTree();
    tree->removeAllInputItems();
    g_pUsablePortMgr->clear();
    auto *input = new CDataInput;
    input->cardType = cardType;
    g_pUsablePortMgr->inputPorts.append(1);
    g_pUsablePortMgr->setInputPort(1, input);
    tree->createInputItems({1});
    fixture.widget().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.widget()));
    QTreeWidgetItem *item = g_pTreeWidgetSignalMgr->getItemByPort(1);
    QVERIFY(item);
    tree->setCurrentItem(item);

    const ContextMenuRun run = chooseFromContextMenu(tree, QString(), tree->visualItemRect(item).center());

    QVERIFY(run.menuSeen);
    const QString guide = simplified(QString::fromUtf8(readFile(guideSource())));
    int named = 0;
    for (const QString &entry : run.entries) {
        if (entry.isEmpty())
            continue;
        QVERIFY2(guide.contains(QStringLiteral("**%1**").arg(entry)), qPrintable(entry));
        ++named;
    }
    QVERIFY(named >= 8);
}

QTEST_MAIN(TestHelpGuide)
#include "tst_helpguide.moc"
