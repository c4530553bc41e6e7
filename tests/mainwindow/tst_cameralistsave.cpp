// The main window writes one camera-list file per IP input into the camera
// folder of the program folder, and nothing without that folder; on a program
// folder laid out as an installation the Save button writes a well-formed list.

#include "helper_mainwindow.h"
#include "helperprocess.h"

#include "app/cdatabaseproject.h"
#include "app/cdatainput.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "inputs/cameralistitems.h"
#include "inputs/ctreewidgetsignal.h"
#include "mainwindow/widget.h"
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QtTest>

class TestCameraListSave : public QObject
{
    Q_OBJECT
private slots:
    void savesEveryIpInput();
    void noCameraFolderNoFile();
    void saveButtonOnAnInstalledFolder();

private:
    // IP inputs 5 and 9 and an HDMI input 6, each IP input with one camera.
    static void buildInputs(CTreeWidgetSignal &tree);
};

void TestCameraListSave::buildInputs(CTreeWidgetSignal &tree)
{
    tree.removeAllInputItems();
    g_pUsablePortMgr->clear();
    for (const auto &[port, cardType] : {std::pair{5, 16}, std::pair{6, 5}, std::pair{9, 16}}) {
        auto *input = new CDataInput;
        input->cardType = cardType;
        g_pUsablePortMgr->inputPorts.append(port);
        g_pUsablePortMgr->setInputPort(port, input);
    }
    tree.createInputItems({5, 6, 9});
    for (int port : {5, 9}) {
        QTreeWidgetItem *camera = CameraListItems::createChild(g_pTreeWidgetSignalMgr->getItemByPort(port),
                                                               CameraListItems::kCameraTag);
        CameraListItems::setCamera(camera, {QStringLiteral("Cam%1").arg(port), QStringLiteral("10.0.0.%1").arg(port),
                                            "u", "p", "255.0.0.0", "10.0.0.1", "224.1.1.1", "5000"});
    }
}

void TestCameraListSave::savesEveryIpInput()
{
    MainWindowFixture fixture;
    QVERIFY(QDir(fixture.folder().path()).mkpath(QStringLiteral("camera")));
    buildInputs(*fixture.widget().getSignalTree());
    fixture.widget().saveCameraChannelFiles();
    const QDir camera(fixture.folder().filePath(QStringLiteral("camera")));
    QCOMPARE(camera.entryList(QDir::Files, QDir::Name),
             QStringList({"channel5.xcel", "channel9.xcel"}));
    QFile file(camera.filePath(QStringLiteral("channel9.xcel")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("<camera name=\"Cam9\" ip=\"10.0.0.9\""));
    QVERIFY(!bytes.contains("password=\"p\""));
}

void TestCameraListSave::noCameraFolderNoFile()
{
    MainWindowFixture fixture;
    QVERIFY(QDir(fixture.folder().filePath(QStringLiteral("camera"))).removeRecursively());
    buildInputs(*fixture.widget().getSignalTree());
    fixture.widget().saveCameraChannelFiles();
    QVERIFY(!QFileInfo::exists(fixture.folder().filePath(QStringLiteral("camera"))));
}

void TestCameraListSave::saveButtonOnAnInstalledFolder()
{
    MainWindowFixture fixture;
    const auto forget = qScopeGuard([] { g_strProjectFile.clear(); });
    g_strProjectFile = fixture.folder().projectFolder() + QStringLiteral("qxw0.QXW");
    {
        CDataBaseProject created(g_strProjectFile);
        created.close();
    }
    buildInputs(*fixture.widget().getSignalTree());
    g_pProjectModified->clear();

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 2000);
    fixture.button(QStringLiteral("saveProjectButton"))->click();
    const QString list = fixture.folder().filePath(QStringLiteral("camera/channel5.xcel"));
    QTRY_VERIFY(QFileInfo::exists(list));
    QTRY_VERIFY(answerer.answered() || answerer.timedOut());
    QVERIFY2(!answerer.answered(), qPrintable(answerer.seenText()));
    HelperProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), list});
    QVERIFY2(xmllint.waitForFinished(10000), "xmllint (libxml2-utils) must be installed");
    QCOMPARE(xmllint.exitStatus(), QProcess::NormalExit);
    QCOMPARE(xmllint.readAllStandardError(), QByteArray());
    QCOMPARE(xmllint.exitCode(), 0);
}

QTEST_MAIN(TestCameraListSave)
#include "tst_cameralistsave.moc"
