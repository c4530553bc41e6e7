// Camera lists of IP channels: the file written, checked by xmllint and read
// back into a rebuilt tree; the protected password and its key file; wrong
// roots; the add-group, add-camera, activate and delete slots with the
// address check. Bytes are read at a loopback peer.

#include "helper_inputs.h"
#include "helperprocess.h"

#include "app/cdatainput.h"
#include "app/configkeys.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "devicepeer.h"
#include "inputs/ccamerapassword.h"
#include "inputs/cdlgaddcamera.h"
#include "inputs/ctreewidgetsignal.h"
#include "inputs/cxcelreader.h"
#include "inputs/cxcelwriter.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "modalanswerer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The IP input the cases use. buildTree registers it with the IP card type and port 6 with card
// type 5, so port 6 is expected to stay without a camera list.
constexpr int kChannel = 5;
// Values in the dialog's field order: name, IP, user, password, mask, gateway, multicast IP,
// multicast port. The space in A's password and B's empty password are checked through the file
// round trip.
const QStringList kCameraA = {"Gate", "10.0.0.21", "admin", "s3cret pass", "255.255.255.0",
                              "10.0.0.1", "224.1.1.2", "5002"};
const QStringList kCameraB = {"Yard", "10.0.0.22", "guest", "", "255.255.0.0", "10.0.0.254",
                              "224.1.1.3", "5003"};

// Reads columns 1 to 8 under Qt::UserRole, in the same order as addCamera's fields, so the result
// compares directly with kCameraA or kCameraB.
QStringList cameraValues(const QTreeWidgetItem *item)
{
    QStringList values;
    for (int column = 1; column <= 8; ++column)
        values << item->data(column, Qt::UserRole).toString();
    return values;
}

// Icons are compared as 16x16 images, because QIcon has no operator== of its own.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

// Returns an empty array when the file cannot be opened, so a missing file fails the content
// checks instead of stopping the case.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCameraList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writeAndReadBack();
    void passwordInClearStillLoads();
    void keyFileOwnerOnly();
    void wrongRootAddsNothing_data();
    void wrongRootAddsNothing();
    void missingCameraFolderWritesNothing();
    void activate_data();
    void activate();
    void addCameraDialog();
    void defaultPasswordSetting();
    void groupThenCameraThenActivate();
    void deleteCamera();
    void rebuildDropsStrayBookmarks();
    void belowLevelTwoNothingChanges();

private:
    // A tree holding IP input 5 (and input 6 of another card), its camera
    // list read from the camera folder.
    void buildTree();
    // Looked up by port on each call, because buildTree recreates the items and a stored pointer
    // would dangle.
    QTreeWidgetItem *channel() const { return g_pTreeWidgetSignalMgr->getItemByPort(kChannel); }
    QString channelFile() const { return m_fixture->folder().filePath(QStringLiteral("camera/channel5.xcel")); }
    QTreeWidgetItem *addCamera(QTreeWidgetItem *parent, const QStringList &values);
    QByteArray sent(int waitMs = 120);

    std::unique_ptr<InputTreeFixture> m_fixture;
    std::unique_ptr<CTreeWidgetSignal> m_tree;
    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
};

// The camera folder must exist before buildTree looks for channel5.xcel. The client must be
// connected and given to g_pBaseHost before any activation sends bytes. The edit level lets every
// slot act unless a case lowers it.
void TestCameraList::init()
{
    m_fixture = std::make_unique<InputTreeFixture>();
    QVERIFY(QDir(m_fixture->folder().path()).mkpath(QStringLiteral("camera")));
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
    m_fixture->setUserLevel(CTreeWidgetSignal::kEditLevel);
    m_tree = m_fixture->makeTree();
    buildTree();
}

// Teardown goes from users to owners. The tree goes first. g_pBaseHost drops its pointer before
// the client it points to is destroyed. The fixture, whose folder holds the files, goes last.
void TestCameraList::cleanup()
{
    m_tree.reset();
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    m_fixture.reset();
}

// Removes the items, empties the port manager and registers both scan records again, as a fresh
// scan would. createInputItems then reads port 5's list from the camera folder, so calling this
// after a file is written reads that file back.
void TestCameraList::buildTree()
{
    m_tree->removeAllInputItems();
    g_pUsablePortMgr->clear();
    InputTreeFixture::scanInput(kChannel, CTreeWidgetSignal::kIpCardType);
    InputTreeFixture::scanInput(6, 5);
    m_tree->createInputItems({kChannel, 6});
}

// Relies on the dialog appending the new camera as parent's last child.
QTreeWidgetItem *TestCameraList::addCamera(QTreeWidgetItem *parent, const QStringList &values)
{
    // Through the dialog, as the operator adds one.
    CDlgAddCamera dialog(parent);
    const QStringList edits = {"lineEditName", "lineEditIP", "lineEditUserName", "lineEditPassword",
                               "lineEditMask", "lineEditGateway", "lineEditMultiIP", "lineEditMultiPort"};
    for (int i = 0; i < edits.size(); ++i)
        dialog.findChild<QLineEdit *>(edits.at(i))->setText(values.at(i));
    dialog.findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
    return parent->child(parent->childCount() - 1);
}

// Pumps events for waitMs so the peer can read what was sent. It then empties the peer's buffer,
// so the next call sees only later bytes.
QByteArray TestCameraList::sent(int waitMs)
{
    DevicePeer::pump(waitMs);
    const QByteArray bytes = m_peer->received();
    m_peer->clearReceived();
    return bytes;
}

void TestCameraList::writeAndReadBack()
{
    QTreeWidgetItem *ch = channel();
    QVERIFY(ch);
    QCOMPARE(ch->childCount(), 0);

    // An expanded folder with two cameras, a bookmark and a separator, then
    // a collapsed folder.
    m_tree->setCurrentItem(ch);
    // Fills in the group name and clicks OK in the dialog sl_addGroup opens, so the modal call
    // returns.
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("Lobby"));
        dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnOK"))->click();
    });
    m_tree->sl_addGroup();
    QVERIFY(answerer.answered());
    QCOMPARE(ch->childCount(), 1);
    QTreeWidgetItem *lobby = ch->child(0);
    QCOMPARE(lobby->text(0), QStringLiteral("Lobby"));
    addCamera(lobby, kCameraA);
    addCamera(lobby, kCameraB);
    QVERIFY(lobby->isExpanded());
    // The bookmark and the separator are made as bare items, marked only by the role text in
    // column 0.
    auto *bookmark = new QTreeWidgetItem(lobby);
    bookmark->setData(0, Qt::UserRole, QStringLiteral("bookmark"));
    bookmark->setText(0, QStringLiteral("Manual"));
    bookmark->setText(1, QStringLiteral("http://10.0.0.21/help"));
    auto *separator = new QTreeWidgetItem(lobby);
    separator->setData(0, Qt::UserRole, QStringLiteral("separator"));
    auto *store = new QTreeWidgetItem(ch);
    store->setData(0, Qt::UserRole, QStringLiteral("folder"));
    store->setText(0, QStringLiteral("Store"));
    addCamera(store, kCameraA);
    store->setExpanded(false);

    // Saves to CXcelWriter::filePath(5), then checks that this is the fixture's
    // camera/channel5.xcel, so the rebuild below reads the same file.
    QCOMPARE(CXcelWriter::writeChannelFile(ch, CXcelWriter::filePath(kChannel)), CXcelWriter::Saved::Written);
    QCOMPARE(CXcelWriter::filePath(kChannel), channelFile());

    const QByteArray bytes = readAll(channelFile());
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE xcel>\n"));
    QVERIFY(bytes.contains("\n    <folder folded=\"no\">\n        <title>Lobby</title>"));
    QVERIFY(bytes.contains("<folder folded=\"yes\">"));
    // The clear password must not appear; the file holds it in the kx1: protected form.
    QVERIFY(!bytes.contains("s3cret"));
    QVERIFY(bytes.contains("password=\"kx1:"));
    HelperProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), channelFile()});
    // waitForFinished also returns false when the program cannot start, so a missing xmllint shows
    // up here.
    QVERIFY2(xmllint.waitForFinished(10000), "xmllint (libxml2-utils) must be installed");
    QCOMPARE(xmllint.exitStatus(), QProcess::NormalExit);
    QCOMPARE(xmllint.exitCode(), 0);
    QCOMPARE(xmllint.readAllStandardError(), QByteArray());

    // A rebuild reads the file back into the same tree.
    buildTree();
    ch = channel();
    // Two folders at channel level. Lobby holds cameras A and B, the bookmark and the separator,
    // in the order written.
    QCOMPARE(ch->childCount(), 2);
    lobby = ch->child(0);
    store = ch->child(1);
    QCOMPARE(lobby->text(0), QStringLiteral("Lobby"));
    QVERIFY(lobby->isExpanded());
    QCOMPARE(store->text(0), QStringLiteral("Store"));
    QVERIFY(!store->isExpanded());
    QCOMPARE(lobby->childCount(), 4);
    QCOMPARE(store->childCount(), 1);
    const QImage cameraIcon = iconImage(QIcon(QStringLiteral(":/images/input/camera.png")));
    QVERIFY(!cameraIcon.isNull());
    QCOMPARE(iconImage(lobby->icon(0)), iconImage(QIcon(QStringLiteral(":/images/input/folder.png"))));
    const QList<QPair<QTreeWidgetItem *, QStringList>> cameras = {
        {lobby->child(0), kCameraA}, {lobby->child(1), kCameraB}, {store->child(0), kCameraA}};
    for (const auto &camera : cameras) {
        QCOMPARE(camera.first->data(0, Qt::UserRole).toString(), QStringLiteral("camera"));
        QCOMPARE(camera.first->text(0), camera.second.at(0));
        QCOMPARE(camera.first->text(1), camera.second.at(1));
        QCOMPARE(cameraValues(camera.first), camera.second);
        QCOMPARE(iconImage(camera.first->icon(0)), cameraIcon);
        QVERIFY(camera.first->flags() & Qt::ItemIsEditable);
    }
    QCOMPARE(lobby->child(2)->text(0), QStringLiteral("Manual"));
    QCOMPARE(lobby->child(2)->text(1), QStringLiteral("http://10.0.0.21/help"));
    // A separator reads back as 30 middle dots (U+00B7) and cannot be selected.
    QCOMPARE(lobby->child(3)->text(0), QString(30, QChar(0xB7)));
    QVERIFY(!(lobby->child(3)->flags() & Qt::ItemIsSelectable));
    // Every item read back, at any depth, carries port 5 in kPortColumn.
    for (QTreeWidgetItem *item : {lobby, store, lobby->child(0), lobby->child(1), lobby->child(2),
                                  lobby->child(3), store->child(0)})
        QCOMPARE(item->data(CTreeWidgetSignal::kPortColumn, Qt::UserRole).toInt(), kChannel);
    // The other input has no list.
    QCOMPARE(g_pTreeWidgetSignalMgr->getItemByPort(6)->childCount(), 0);
}

void TestCameraList::passwordInClearStillLoads()
{
    QFile file(channelFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three cameras: one with a clear password, one with a kx1: value that this installation's key
    // cannot confirm, and one element with no attributes.
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE xcel>\n<xcel version=\"1.0\">\n"
               "<camera name=\"Old\" ip=\"10.1.1.1\" username=\"u\" password=\"plain1\"/>\n"
               "<camera name=\"Forged\" password=\"kx1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\"/>\n"
               "<camera/>\n</xcel>\n");
    file.close();
    buildTree();
    QTreeWidgetItem *ch = channel();
    QCOMPARE(ch->childCount(), 3);
    QCOMPARE(ch->child(0)->data(4, Qt::UserRole).toString(), QStringLiteral("plain1"));
    // A value of the protected shape that this installation's key does not
    // confirm is kept as it stands.
    QCOMPARE(ch->child(1)->data(4, Qt::UserRole).toString(),
             QStringLiteral("kx1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
    // An empty camera element reads as a camera with empty values.
    QCOMPARE(ch->child(2)->text(0), QString());
    QCOMPARE(cameraValues(ch->child(2)), QStringList({"", "", "", "", "", "", "", ""}));

    // Saved again, the clear password is protected and still reads back.
    QCOMPARE(CXcelWriter::writeChannelFile(ch, channelFile()), CXcelWriter::Saved::Written);
    QVERIFY(!readAll(channelFile()).contains("plain1"));
    QVERIFY(readAll(channelFile()).contains("<camera/>"));
    buildTree();
    QCOMPARE(channel()->child(0)->data(4, Qt::UserRole).toString(), QStringLiteral("plain1"));
}

void TestCameraList::keyFileOwnerOnly()
{
    // No key file exists before the first protect. reveal on a kx1: value without a key returns
    // the value unchanged.
    QVERIFY(!QFile::exists(CameraPassword::keyFilePath()));
    QCOMPARE(CameraPassword::reveal(QStringLiteral("kx1:abc")), QStringLiteral("kx1:abc"));
    QString first;
    QString second;
    QVERIFY(CameraPassword::protect(QStringLiteral("vexol"), &first));
    QVERIFY(CameraPassword::protect(QStringLiteral("vexol"), &second));
    QVERIFY(first != second);   // a fresh nonce each time
    QCOMPARE(CameraPassword::reveal(first), QStringLiteral("vexol"));
    QCOMPARE(CameraPassword::reveal(second), QStringLiteral("vexol"));
    QCOMPARE(CameraPassword::keyFilePath(), m_fixture->folder().filePath(QStringLiteral("camera.key")));
    const QFile::Permissions permissions = QFile::permissions(CameraPassword::keyFilePath());
    QVERIFY(permissions & QFile::ReadOwner);
    QCOMPARE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    // The key file holds 32 bytes, and the checks above require no group or other read or write
    // access to it.
    QCOMPARE(QFileInfo(CameraPassword::keyFilePath()).size(), 32);

    // One changed byte of the protected form is not taken for a password.
    QString tampered = first;
    // Character 10 is switched between A and B, so it changes whatever it held. reveal then
    // returns the tampered text as it stands, not a password.
    tampered[10] = tampered.at(10) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QCOMPARE(CameraPassword::reveal(tampered), tampered);
}

void TestCameraList::wrongRootAddsNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("version 2.0") << QByteArray("<xcel version=\"2.0\"><camera name=\"A\"/></xcel>");
    QTest::newRow("no version") << QByteArray("<xcel><camera name=\"A\"/></xcel>");
    QTest::newRow("other root") << QByteArray("<xbel version=\"1.0\"><camera name=\"A\"/></xbel>");
}

void TestCameraList::wrongRootAddsNothing()
{
    QFETCH(QByteArray, content);
    QFile file(channelFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    buildTree();
    QCOMPARE(channel()->childCount(), 0);
    // Only the two inputs are at top level; nothing from the rejected file is added anywhere.
    QCOMPARE(m_tree->topLevelItemCount(), 2);

    // Reading the same bytes directly gives the reader's error, which starts with the version
    // notice and then the line.
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    CXcelReader reader(m_tree.get(), channel());
    QVERIFY(!reader.read(&buffer));
    QVERIFY(reader.errorString().startsWith(QStringLiteral("The file is not an XCEL version 1.0 file.\nLine ")));
}

void TestCameraList::missingCameraFolderWritesNothing()
{
    // With the camera folder removed, the writer reports NoFolder and does not create the folder
    // again.
    QVERIFY(QDir(m_fixture->folder().filePath(QStringLiteral("camera"))).removeRecursively());
    addCamera(channel(), kCameraA);
    QCOMPARE(CXcelWriter::writeChannelFile(channel(), channelFile()), CXcelWriter::Saved::NoFolder);
    QVERIFY(!QFileInfo::exists(m_fixture->folder().filePath(QStringLiteral("camera"))));
}

void TestCameraList::activate_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kept");
    QTest::newRow("four numbers") << "10.20.30.40" << QByteArray("SetIP5.<#RemoteSIPR10.20.30.40>")
                                  << "10.20.30.40";
    QTest::newRow("leading zeros") << "010.20.30.4" << QByteArray("SetIP5.<#RemoteSIPR10.20.30.4>")
                                   << "10.20.30.4";
    QTest::newRow("three parts") << "10.20.30" << QByteArray() << QString();
    QTest::newRow("above 255") << "10.20.30.400" << QByteArray() << QString();
    QTest::newRow("five parts") << "10.20.30.40.50" << QByteArray() << QString();
    QTest::newRow("not numbers") << "a.b.c.d" << QByteArray() << QString();
    QTest::newRow("empty") << "" << QByteArray() << QString();
}

void TestCameraList::activate()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kept);
    QStringList values = kCameraA;
    values[1] = address;
    QTreeWidgetItem *camera = addCamera(channel(), values);
    m_tree->setCurrentItem(camera);
    ModalAnswerer answerer;
    // Only a refused address opens the message box, so the answerer is set up only then; its OK
    // click lets the modal call return.
    if (bytes.isEmpty())
        answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    m_tree->sl_activeCamera();
    QCOMPARE(sent(), bytes);
    QCOMPARE(answerer.answered(), bytes.isEmpty());
    if (bytes.isEmpty())
        QVERIFY(answerer.seenText().contains(QStringLiteral("The IP address must be 4 digits and split,for example:")));
    // An accepted address is kept both in the per-channel lookup and in column 1 of the channel
    // item.
    QCOMPARE(CTreeWidgetSignal::getIpChannelAddress(kChannel), kept);
    QCOMPARE(channel()->data(1, Qt::UserRole).toString(), kept);
}

void TestCameraList::addCameraDialog()
{
    auto *folder = new QTreeWidgetItem(channel());
    folder->setData(0, Qt::UserRole, QStringLiteral("folder"));
    folder->setData(CTreeWidgetSignal::kPortColumn, Qt::UserRole, kChannel);
    folder->setExpanded(false);
    CDlgAddCamera dialog(folder);
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("btnAdd"));
    // Each click adds one camera from the current fields, so with the presets untouched the three
    // cameras are identical. A collapsed parent is expanded.
    for (int i = 0; i < 3; ++i)
        add->click();
    QCOMPARE(folder->childCount(), 3);
    QVERIFY(folder->isExpanded());
    const QStringList presets = {"camera", "192.168.1.64", "admin", "vexol", "255.255.255.0",
                                 "192.168.1.1", "224.1.1.1", "5000"};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem *camera = folder->child(i);
        QCOMPARE(camera->text(0), QStringLiteral("camera"));
        // Unlike cameras read from a file, a camera added here has no column 1 text and is not
        // editable.
        QCOMPARE(camera->text(1), QString());
        QVERIFY(!(camera->flags() & Qt::ItemIsEditable));
        QCOMPARE(cameraValues(camera), presets);
        QCOMPARE(camera->data(CTreeWidgetSignal::kPortColumn, Qt::UserRole).toInt(), kChannel);
    }
    // With the name cleared, btnAdd adds nothing.
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditName"))->clear();
    add->click();
    QCOMPARE(folder->childCount(), 3);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->echoMode(), QLineEdit::Password);
}

void TestCameraList::defaultPasswordSetting()
{
    // The password field's preset comes from the CameraDefaultPassword setting in the folder's
    // config.
    m_fixture->folder().writeConfig(ConfigKey::CameraDefaultPassword, QStringLiteral("hall-7"));
    CDlgAddCamera dialog(channel());
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->text(), QStringLiteral("hall-7"));
}

void TestCameraList::groupThenCameraThenActivate()
{
    m_tree->setCurrentItem(channel());
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("North"));
        dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnOK"))->click();
    });
    m_tree->sl_addGroup();
    QTreeWidgetItem *group = channel()->child(0);
    QCOMPARE(group->data(0, Qt::UserRole).toString(), QStringLiteral("folder"));
    m_tree->setCurrentItem(group);
    // A single answer does three steps inside the modal dialog: it sets the IP, adds a camera with
    // the other presets, then closes the dialog so sl_addCamera returns.
    answerer.answerWith([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditIP"))->setText(QStringLiteral("172.16.0.9"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    m_tree->sl_addCamera();
    QVERIFY(answerer.answered());
    QCOMPARE(group->childCount(), 1);
    m_tree->setCurrentItem(group->child(0));
    m_tree->sl_activeCamera();
    QCOMPARE(sent(), QByteArray("SetIP5.<#RemoteSIPR172.16.0.9>"));
    QCOMPARE(CTreeWidgetSignal::getIpChannelAddress(kChannel), QStringLiteral("172.16.0.9"));
    // After activation, port 5 is the only IP channel port listed.
    QCOMPARE(CTreeWidgetSignal::getIpChannelPorts(), QList<int>{kChannel});

    // A group given no name adds nothing.
    m_tree->setCurrentItem(channel());
    // Escape cancels the name dialog, and a cancelled group adds nothing.
    answerer.answerWith(ModalAnswerer::pressKey(Qt::Key_Escape));
    m_tree->sl_addGroup();
    QCOMPARE(channel()->childCount(), 1);
}

void TestCameraList::deleteCamera()
{
    QTreeWidgetItem *camera = addCamera(channel(), kCameraA);
    addCamera(channel(), kCameraB);
    m_tree->setCurrentItem(camera);
    // Removing camera A leaves Yard as the only child.
    m_tree->sl_deleteCamera();
    QCOMPARE(channel()->childCount(), 1);
    QCOMPARE(channel()->child(0)->text(0), QStringLiteral("Yard"));
    // An input's own item is never taken out.
    m_tree->setCurrentItem(channel());
    m_tree->sl_deleteCamera();
    QCOMPARE(m_tree->topLevelItemCount(), 2);
    QVERIFY(channel());
}

void TestCameraList::rebuildDropsStrayBookmarks()
{
    QFile file(channelFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<xcel version=\"1.0\"><bookmark href=\"x\"><title>Top</title></bookmark><separator/>"
               "<unknown><camera name=\"hidden\"/></unknown></xcel>");
    file.close();
    buildTree();
    // The root-level bookmark and separator join the two inputs at top level, which makes four.
    // The camera inside the unknown element is dropped.
    QCOMPARE(m_tree->topLevelItemCount(), 4);
    // A second build removes the first build's stray items before adding them again, so the count
    // stays at four.
    buildTree();
    QCOMPARE(m_tree->topLevelItemCount(), 4);
    QCOMPARE(m_tree->topLevelItem(2)->text(0), QStringLiteral("Top"));
    QCOMPARE(channel()->childCount(), 0);
}

void TestCameraList::belowLevelTwoNothingChanges()
{
    QTreeWidgetItem *camera = addCamera(channel(), kCameraA);
    // At level 1 every slot leaves things unchanged: no dialog is answered, no bytes are sent, the
    // one camera stays and no address is stored.
    m_fixture->setUserLevel(1);
    m_tree->setCurrentItem(camera);
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::pressKey(Qt::Key_Escape), 300);
    m_tree->sl_activeCamera();
    m_tree->sl_deleteCamera();
    m_tree->setCurrentItem(channel());
    m_tree->sl_addGroup();
    m_tree->sl_addCamera();
    QVERIFY(!answerer.answered());
    QCOMPARE(sent(), QByteArray());
    QCOMPARE(channel()->childCount(), 1);
    QCOMPARE(CTreeWidgetSignal::getIpChannelAddress(kChannel), QString());
}

QTEST_MAIN(TestCameraList)
#include "tst_cameralist.moc"
