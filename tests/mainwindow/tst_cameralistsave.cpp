// The main window writes one camera-list file per IP input into the camera
// folder of the program folder, and nothing without that folder.

#include "helper_mainwindow.h"

#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "inputs/cameralistitems.h"
#include "inputs/ctreewidgetsignal.h"
#include "mainwindow/widget.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestCameraListSave : public QObject
{
    Q_OBJECT
private slots:
    void savesEveryIpInput();
    void noCameraFolderNoFile();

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
    buildInputs(*fixture.widget().getSignalTree());
    fixture.widget().saveCameraChannelFiles();
    QVERIFY(!QFileInfo::exists(fixture.folder().filePath(QStringLiteral("camera"))));
}

QTEST_MAIN(TestCameraListSave)
#include "tst_cameralistsave.moc"
