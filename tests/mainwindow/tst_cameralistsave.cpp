// The main window writes one camera-list file per IP input into the camera
// folder of the program folder, and nothing without that folder; on a program
// folder laid out as an installation the Save button writes a well-formed list.
// On a disk filled to the last byte, Save names the inputs whose lists it
// could not write and leaves their previous files as they were; with the
// space back the next Save writes every list and the key. The failure reads
// right for one input and for several, in English and Chinese. An empty key
// file is made again. A list that fails at exit is told, and the operator may
// stay.

#include "helper_mainwindow.h"
#include "helper_projectfiles.h"
#include "helperprocess.h"

#include "app/cdatabaseproject.h"
#include "app/cdatainput.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "inputs/cameralistitems.h"
#include "inputs/ccamerapassword.h"
#include "inputs/ctreewidgetsignal.h"
#include "mainwindow/widget.h"
#include "modalanswerer.h"
#include "filecontent.h"
#include "smalldisk.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>

using namespace FileContent;

// Slots that change a global, g_strAppDir or g_strProjectFile, put it back through a scope guard,
// and buildInputs empties the port manager before it adds inputs, so one slot's inputs and paths
// do not carry into the next.
class TestCameraListSave : public QObject
{
    Q_OBJECT
private slots:
    void savesEveryIpInput();
    void noCameraFolderNoFile();
    void saveButtonOnAnInstalledFolder();
    void fullDiskNamesTheInputsAndKeepsTheirLists();
    // Each row gives a translation catalogue, the ports whose lists must fail and the text the one
    // message must contain; one port takes the singular wording and three the plural.
    void failureReadsForOneInputAndSeveral_data();
    void failureReadsForOneInputAndSeveral();
    void emptyKeyFileIsMadeAgain();
    void failedListAtExitLetsTheOperatorStay();

private:
    // The IP inputs (5 and 9 unless named) and an HDMI input 6, each IP
    // input with one camera.
    static void buildInputs(CTreeWidgetSignal &tree, const QList<int> &ipPorts = {5, 9});
};

// Port 6 is added to the given ports and the list is sorted, so the default {5, 9} builds 5, 6, 9
// in that order; only port 6 gets card type 5 and every other port gets 16, which is why the saves
// below write lists for the IP ports alone.
void TestCameraListSave::buildInputs(CTreeWidgetSignal &tree, const QList<int> &ipPorts)
{
    // The tree and the port manager are emptied first, so a second call, or a call after the
    // fixture's setup, does not stack inputs on top of the old ones.
    tree.removeAllInputItems();
    g_pUsablePortMgr->clear();
    QList<int> ports = ipPorts;
    ports.append(6);
    std::sort(ports.begin(), ports.end());
    for (int port : qAsConst(ports)) {
        // Each port is entered in inputPorts and given its data before createInputItems runs,
        // since that call receives only the port numbers.
        auto *input = new CDataInput;
        input->cardType = port == 6 ? 5 : 16;
        g_pUsablePortMgr->inputPorts.append(port);
        g_pUsablePortMgr->setInputPort(port, input);
    }
    tree.createInputItems(ports);
    // This loop walks the caller's ports, not the sorted list, so port 6 gets no camera child.
    for (int port : ipPorts) {
        QTreeWidgetItem *camera = CameraListItems::createChild(g_pTreeWidgetSignalMgr->getItemByPort(port),
                                                               CameraListItems::kCameraTag);
        CameraListItems::setCamera(camera, {QStringLiteral("Cam%1").arg(port), QStringLiteral("10.0.0.%1").arg(port),
                                            "u", "p", "255.0.0.0", "10.0.0.1", "224.1.1.1", "5000"});
    }
}

void TestCameraListSave::savesEveryIpInput()
{
    MainWindowFixture fixture;
    // The camera folder is made first, because Save writes no list without it (see
    // noCameraFolderNoFile).
    QVERIFY(QDir(fixture.folder().path()).mkpath(QStringLiteral("camera")));
    buildInputs(*fixture.widget().getSignalTree());
    fixture.widget().saveCameraChannelFiles();
    const QDir camera(fixture.folder().filePath(QStringLiteral("camera")));
    // Only channel5.xcel and channel9.xcel appear: each file is named after its port number, and
    // HDMI port 6 gets none.
    QCOMPARE(camera.entryList(QDir::Files, QDir::Name),
             QStringList({"channel5.xcel", "channel9.xcel"}));
    QFile file(camera.filePath(QStringLiteral("channel9.xcel")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("<camera name=\"Cam9\" ip=\"10.0.0.9\""));
    // The plain password "p" must not be in the file; emptyKeyFileIsMadeAgain shows the form it is
    // stored in.
    QVERIFY(!bytes.contains("password=\"p\""));
}

void TestCameraListSave::noCameraFolderNoFile()
{
    MainWindowFixture fixture;
    // removeRecursively also returns true when the folder is already gone, so this holds whether
    // or not the fixture made it.
    QVERIFY(QDir(fixture.folder().filePath(QStringLiteral("camera"))).removeRecursively());
    buildInputs(*fixture.widget().getSignalTree());
    fixture.widget().saveCameraChannelFiles();
    // Save does not create the missing folder itself.
    QVERIFY(!QFileInfo::exists(fixture.folder().filePath(QStringLiteral("camera"))));
}

void TestCameraListSave::saveButtonOnAnInstalledFolder()
{
    MainWindowFixture fixture;
    // Whatever way the slot ends, the guard empties g_strProjectFile so later slots see no project
    // file.
    const auto forget = qScopeGuard([] { g_strProjectFile.clear(); });
    // The project file is created and closed in the fixture's project folder, which lays the
    // folder out like an installation before Save is clicked.
    g_strProjectFile = fixture.folder().projectFolder() + QStringLiteral("qxw0.QXW");
    {
        CDataBaseProject created(g_strProjectFile);
        created.close();
    }
    buildInputs(*fixture.widget().getSignalTree());
    g_pProjectModified->clear();

    // Any box with a btnOK button that shows within 2000 ms is clicked; the slot then requires
    // that no box showed, and prints its text if one did.
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 2000);
    fixture.button(QStringLiteral("saveProjectButton"))->click();
    const QString list = fixture.folder().filePath(QStringLiteral("camera/channel5.xcel"));
    // The list may appear only after click() returns, so the check polls.
    QTRY_VERIFY(QFileInfo::exists(list));
    // The wait lasts until the answerer has either answered or let its 2000 ms run out, so a box
    // that comes late is still seen.
    QTRY_VERIFY(answerer.answered() || answerer.timedOut());
    QVERIFY2(!answerer.answered(), qPrintable(answerer.seenText()));
    // xmllint --noout prints nothing and exits 0 only for well-formed XML; a missing tool makes
    // the slot fail rather than skip.
    HelperProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), list});
    QVERIFY2(xmllint.waitForFinished(10000), "xmllint (libxml2-utils) must be installed");
    QCOMPARE(xmllint.exitStatus(), QProcess::NormalExit);
    QCOMPARE(xmllint.readAllStandardError(), QByteArray());
    QCOMPARE(xmllint.exitCode(), 0);
}

void TestCameraListSave::fullDiskNamesTheInputsAndKeepsTheirLists()
{
    SmallDisk disk;
    QString why;
    // With no small disk to mount, the slot is skipped and reports SmallDisk's reason.
    if (!disk.mount(&why))
        QSKIP(qPrintable(why));
    MainWindowFixture fixture;
    const QString oldAppDir = g_strAppDir;
    // g_strAppDir points at the small disk so the camera lists are written there, and the guard
    // restores the old value.
    const auto restore = qScopeGuard([oldAppDir] { g_strAppDir = oldAppDir; });
    g_strAppDir = disk.path();
    QVERIFY(QDir(disk.path()).mkpath(QStringLiteral("camera")));
    const QString list5 = disk.path() + QStringLiteral("camera/channel5.xcel");
    const QString list9 = disk.path() + QStringLiteral("camera/channel9.xcel");
    // Only input 5 has a previous list, so the slot can check that a failed save keeps an existing
    // file byte for byte and creates no file for input 9.
    const QByteArray previous5 = "<?xml version=\"1.0\"?>\n<xcel version=\"1.0\"/>\n";
    QVERIFY(put(list5, previous5));
    buildInputs(*fixture.widget().getSignalTree());
    g_pProjectModified->clear();
    QAbstractButton *save = fixture.button(QStringLiteral("saveProjectButton"));

    // The first save also makes the key for the passwords.
    QVERIFY(disk.fill());
    // The catcher answers the first box with yes and records every text; exactly one box is
    // expected.
    MessageCatcher told({QStringLiteral("yes")});
    save->click();
    QTRY_COMPARE(told.texts().size(), 1);
    // Both failing IP inputs are named in one message, in port order.
    QVERIFY2(told.texts().first().contains(QStringLiteral("lists of inputs 5, 9 were not written")),
             qPrintable(told.texts().first()));
    QCOMPARE(bytesOf(list5), previous5);
    QVERIFY(!QFileInfo::exists(list9));
    QVERIFY(!QFileInfo::exists(CameraPassword::keyFilePath()));
    // Hidden entries are listed too, to prove no temporary or partial file was left next to
    // channel5.xcel.
    QCOMPARE(QDir(disk.path() + QStringLiteral("camera")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"channel5.xcel"});

    // With the space given back, a direct save must succeed without any message.
    disk.release();
    MessageCatcher quiet;
    QVERIFY(fixture.widget().saveCameraChannelFiles());
    // The short wait lets a queued box show before the catcher is read.
    QTest::qWait(50);
    QVERIFY2(quiet.texts().isEmpty(), qPrintable(quiet.texts().join('|')));
    // The key is now written at 32 bytes, and each list holds its camera and a password in the
    // stored form the loop checks by its prefix.
    QCOMPARE(QFileInfo(CameraPassword::keyFilePath()).size(), 32);
    for (const auto &[path, name] : {std::pair{list5, "Cam5"}, std::pair{list9, "Cam9"}}) {
        const QByteArray bytes = bytesOf(path);
        QVERIFY2(bytes.contains(QByteArray("<camera name=\"") + name + '"'), bytes.constData());
        QVERIFY(bytes.contains("password=\"kx1:"));
    }
}

void TestCameraListSave::failureReadsForOneInputAndSeveral_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<QString>("told");
    QTest::newRow("one input, English")
        << ":/english" << QList<int>{9}
        << "Saving the camera lists failed: the list of input 9 was not written. Its file keeps its previous content.";
    QTest::newRow("three inputs, English")
        << ":/english" << QList<int>{3, 5, 9}
        << "Saving the camera lists failed: the lists of inputs 3, 5, 9 were not written. Their files keep their "
           "previous content.";
    QTest::newRow("one input, Chinese")
        << ":/chinese" << QList<int>{9} << "保存摄像机列表失败：输入 9 的列表未写入，其文件保留原有内容。";
    QTest::newRow("three inputs, Chinese")
        << ":/chinese" << QList<int>{3, 5, 9} << "保存摄像机列表失败：输入 3, 5, 9 的列表未写入，其文件保留原有内容。";
}

// A folder where an input's list belongs: that list cannot be written, the
// other IP input's list is.
void TestCameraListSave::failureReadsForOneInputAndSeveral()
{
    QFETCH(QString, catalogue);
    QFETCH(QList<int>, failing);
    QFETCH(QString, told);
    // The fixture gets the row's catalogue, so the message is checked in that language.
    MainWindowFixture fixture(catalogue);
    for (int port : failing)
        QVERIFY(QDir(fixture.folder().path()).mkpath(QStringLiteral("camera/channel%1.xcel").arg(port)));
    // Port 7 is added as an IP input whose list can be written, so the failure is partial: for the
    // three-input rows 3, 5 and 9 fail and 7 is saved.
    buildInputs(*fixture.widget().getSignalTree(), QList<int>(failing) << 7);
    MessageCatcher answers;

    // The save reports false as soon as any list fails.
    QVERIFY(!fixture.widget().saveCameraChannelFiles());

    // There is one message however many inputs fail.
    QCOMPARE(answers.count(), 1);
    QVERIFY2(answers.lastText().contains(told), qPrintable(answers.lastText()));
    QVERIFY(QFileInfo(fixture.folder().filePath(QStringLiteral("camera/channel7.xcel"))).isFile());
}

void TestCameraListSave::emptyKeyFileIsMadeAgain()
{
    MainWindowFixture fixture;
    QVERIFY(QDir(fixture.folder().path()).mkpath(QStringLiteral("camera")));
    // The key file exists but holds zero bytes; Save must write a new key instead of using it.
    QVERIFY(put(CameraPassword::keyFilePath(), QByteArray()));
    buildInputs(*fixture.widget().getSignalTree());
    MessageCatcher quiet;

    QVERIFY(fixture.widget().saveCameraChannelFiles());

    QVERIFY2(quiet.texts().isEmpty(), qPrintable(quiet.texts().join('|')));
    // The key is rewritten at 32 bytes.
    QCOMPARE(QFileInfo(CameraPassword::keyFilePath()).size(), 32);
    const QByteArray bytes = bytesOf(fixture.folder().filePath(QStringLiteral("camera/channel5.xcel")));
    QVERIFY2(bytes.contains("<camera name=\"Cam5\""), bytes.constData());
    // Adding 10, the length of password=", puts at on the value's first character, and mid takes
    // everything up to the next quote.
    const int at = bytes.indexOf("password=\"") + 10;
    const QString stored = QString::fromUtf8(bytes.mid(at, bytes.indexOf('"', at) - at));
    // The stored value is in protected form and reveals back to "p" with the new key.
    QVERIFY(CameraPassword::looksProtected(stored));
    QCOMPARE(CameraPassword::reveal(stored), QStringLiteral("p"));
}

void TestCameraListSave::failedListAtExitLetsTheOperatorStay()
{
    MainWindowFixture fixture;
    // A folder where the list of input 9 belongs: its list cannot be written.
    QVERIFY(QDir(fixture.folder().path()).mkpath(QStringLiteral("camera/channel9.xcel")));
    buildInputs(*fixture.widget().getSignalTree());
    g_pProjectModified->clear();
    // The window is shown so that isVisible at the end tells whether the close went through.
    fixture.widget().show();

    // Leave? Yes; the failure told; leave anyway? Cancel.
    MessageCatcher answers({QStringLiteral("yes"), QStringLiteral("yes"), QStringLiteral("cancel")});
    fixture.widget().close();

    // Index 1 must be the failure naming input 9 and index 2 the exit question that Cancel
    // answers; the first text is not checked.
    QTRY_COMPARE(answers.texts().size(), 3);
    QVERIFY2(answers.texts()[1].contains(QStringLiteral("the list of input 9 was not written")),
             qPrintable(answers.texts()[1]));
    QVERIFY2(answers.texts()[2].contains(QStringLiteral("The camera lists were not saved completely. Exit anyway?")),
             qPrintable(answers.texts()[2]));
    // Cancel keeps the window open, and input 5's list was written even though input 9's failed.
    QVERIFY(fixture.widget().isVisible());
    QVERIFY(QFileInfo::exists(fixture.folder().filePath(QStringLiteral("camera/channel5.xcel"))));
}

QTEST_MAIN(TestCameraListSave)
#include "tst_cameralistsave.moc"
