// The close-output dialog: the outputs it lists, its title by send mode and
// the commands Yes sends for each send mode, read at a device on this
// machine; previews cleared in the matrix view only; lists too long for one
// command in parts of 15 ports.

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/startup.h"
#include "devicepeer.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "matrix/cdlgcloseoutput.h"
#include "matrix/cscenematrix.h"

#include <QAbstractButton>
#include <QHostAddress>
#include <QLabel>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Q_INIT_RESOURCE declares its function in the enclosing namespace.
static void initResourcesOnce()
{
    // The static flag turns any second call into a no-op, so the resources are registered and the
    // global managers are created once per process.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

namespace {

// Returns first to last inclusive, in ascending order; range(2, 5) gives 2, 3, 4, 5, and when
// first is greater than last the list is empty.
QList<int> range(int first, int last)
{
    QList<int> list;
    for (int port = first; port <= last; ++port)
        list << port;
    return list;
}

// first + letter + the ports, 15 to a command.
QByteArray partsOfFifteen(const QByteArray &firstAndLetter, const QList<int> &ports)
{
    QByteArray bytes;
    // Each pass takes the next slice of at most 15 ports, and mid clips the last one. The 287
    // ports from 2 to 288 give 19 full commands and a last one of 2 ports, and an empty list gives
    // no bytes at all.
    for (int start = 0; start < ports.size(); start += 15) {
        QByteArrayList numbers;
        for (int port : ports.mid(start, 15))
            numbers << QByteArray::number(port);
        // Each command is the prefix, the comma-joined numbers and a full stop; prefix "0R" with
        // ports 2 and 3 gives "0R2,3.".
        bytes += firstAndLetter + numbers.join(',') + '.';
    }
    return bytes;
}

} // namespace

class TestCloseOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void yesSends_data();
    void yesSends();
    void tableListsOutputsAscending();
    void previewsClearedInMatrixViewOnly_data();
    void previewsClearedInMatrixViewOnly();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void longListsInPartsOfFifteen_data();
    void longListsInPartsOfFifteen();
    void bareDialog();
    void look_data();
    void look();

private:
    // Finds the button by object name among all of the dialog's descendants; it returns null if
    // the dialog has no such button.
    QAbstractButton *button(QWidget &dialog, const char *name) const
    {
        return dialog.findChild<QAbstractButton *>(QLatin1String(name));
    }
    // Only ports that init's scene created have a record, so any port above 288 gives null here.
    CDataMatrixOutput *output(int port) const { return g_pDataMatrixOutputMgr->getOutputByPort(port); }

    // Rebuilt in init for every test function and data row, so each one starts from fresh default
    // outputs.
    std::unique_ptr<CSceneMatrix> m_scene;
    // Parented to the test object. The bytes it has received are what the sending tests compare.
    DevicePeer *m_peer = nullptr;
    // Created once for the whole run and handed to the global host; cleanupTestCase deletes it.
    CTcpClient *m_client = nullptr;
};

void TestCloseOutput::initTestCase()
{
    initResourcesOnce();
    // Replaces any existing status object with a fresh one, so the view and the other status
    // fields start from their defaults.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    m_peer = new DevicePeer(this);
    m_client = new CTcpClient;
    // The verify needs the client connected within three seconds and the peer to have taken the
    // connection; otherwise every later comparison of received bytes would be meaningless.
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    // From here on, the commands the dialog sends travel through this client to the peer.
    g_pBaseHost->setTcpClient(m_client);
}

void TestCloseOutput::cleanupTestCase()
{
    // The host is detached first, so it holds no pointer to the client that is deleted next.
    g_pBaseHost->setTcpClient(nullptr);
    delete m_client;
}

void TestCloseOutput::init()
{
    // Outputs 1 to 288, Output1 to Output288.
    m_scene = std::make_unique<CSceneMatrix>();
    // 36 rows by 8 columns gives the 288 outputs the long-list tests need.
    m_scene->m_nRows = 36;
    m_scene->m_nColumns = 8;
    m_scene->createDefaultOutputItems();
    // View 0 is the matrix view of the preview test; every test starts there unless it sets
    // another view.
    g_pAppStatus->currentView = 0;
    // Clearing the modified flags lets each test's outputsModified check see only its own change.
    g_pProjectModified->clear();
}

void TestCloseOutput::cleanup()
{
    m_scene->removeAllOutputItems();
    m_scene.reset();
    // Resetting the send mode keeps a test that does not set it from inheriting the previous
    // test's mode.
    g_nSendMode = 1;
    // Pumping events before clearing lets late bytes from this test arrive now, so they cannot
    // turn up in the next test's comparison.
    DevicePeer::pump(20);
    m_peer->clearReceived();
}

void TestCloseOutput::yesSends_data()
{
    QTest::addColumn<int>("sendMode");
    QTest::addColumn<QList<int>>("outputs");
    QTest::addColumn<QList<int>>("inputs");    // current input of each output
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("sent");

    // Mode 1 sends one video close per output in ascending port order, so the selection 6, 2 goes
    // out as port 2 first.
    QTest::newRow("mode 1, outputs 6 and 2") << 1 << QList<int>{6, 2} << QList<int>{0, 0}
                                            << "Close the video port below:" << QByteArray("2$.6$.");
    QTest::newRow("mode 2, outputs 9 and 4") << 2 << QList<int>{9, 4} << QList<int>{3, 3}
                                            << "Close the serial port + below:" << QByteArray("0R4,9.");
    QTest::newRow("mode 2, outputs 5, 1 and 9") << 2 << QList<int>{5, 1, 9} << QList<int>{0, 0, 0}
                                               << "Close the serial port + below:" << QByteArray("0R1,5,9.");
    // Mode 3 lists the distinct inputs, not the outputs: two outputs that are both on input 1 give
    // the single number 1.
    QTest::newRow("mode 3, two outputs on input 1") << 3 << QList<int>{2, 4} << QList<int>{1, 1}
                                                   << "Close the serial port - below:" << QByteArray("0S1.");
    QTest::newRow("mode 3, two outputs without input") << 3 << QList<int>{2, 4} << QList<int>{0, 0}
                                                      << "Close the serial port - below:" << QByteArray("0S0.");
    QTest::newRow("mode 4") << 4 << QList<int>{12, 3} << QList<int>{7, 2}
                           << "Close the ifrared port + below:" << QByteArray("0Q3,12.");
    // Mode 5 also lists inputs, sorted: inputs 3 and 1 are sent as "1,3".
    QTest::newRow("mode 5, output 6 on input 3 and 8 on input 1")
        << 5 << QList<int>{6, 8} << QList<int>{3, 1} << "Close the ifrared port - below:" << QByteArray("0F1,3.");
    // Mode 6 sends R and Q over the sorted outputs and S and F over the sorted inputs, in the
    // order R, S, Q, F.
    QTest::newRow("mode 6") << 6 << QList<int>{8, 6} << QList<int>{1, 3}
                           << "Close the serial ifrared port below:" << QByteArray("0R6,8.0S1,3.0Q6,8.0F1,3.");
    // Mode 7 sends the mode 1 video closes first and then the four mode 6 commands; its inputs 1
    // and 0 go out as "0,1".
    QTest::newRow("mode 7: video closes first") << 7 << QList<int>{8, 6} << QList<int>{1, 0}
                                               << "Close the connect channel port below:"
                                               << QByteArray("6$.8$.0R6,8.0S0,1.0Q6,8.0F0,1.");
    // Modes 0 and 8 give an empty title and send nothing. Yes still marks the outputs modified, as
    // the shared check at the end of yesSends requires.
    QTest::newRow("mode 0: no title, nothing sent") << 0 << QList<int>{6, 2} << QList<int>{1, 1} << ""
                                                   << QByteArray();
    QTest::newRow("mode 8: no title, nothing sent") << 8 << QList<int>{6, 2} << QList<int>{1, 1} << ""
                                                   << QByteArray();
}

void TestCloseOutput::yesSends()
{
    QFETCH(int, sendMode);
    QFETCH(QList<int>, outputs);
    QFETCH(QList<int>, inputs);
    QFETCH(QString, title);
    QFETCH(QByteArray, sent);

    // The opener's lists: outputs in selection order, their inputs without repeats.
    QList<int> distinctInputs;
    // Inputs are kept in first-seen order with repeats dropped: {1, 1} becomes {1}, while {3, 1}
    // stays {3, 1} and is sorted only by the dialog.
    for (int i = 0; i < outputs.size(); ++i) {
        output(outputs.at(i))->inputPort = inputs.at(i);
        if (!distinctInputs.contains(inputs.at(i)))
            distinctInputs << inputs.at(i);
    }
    g_nSendMode = sendMode;
    CDlgCloseOutput dialog(outputs, distinctInputs);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("m_pLabelTitle"))->text(), title);
    dialog.show();
    // Yes must both send and close the dialog.
    button(dialog, "m_pBtnOk")->click();
    QVERIFY(!dialog.isVisible());
    // The test waits only when bytes are expected. With nothing expected, the pump below still
    // gives stray bytes time to arrive, so the empty comparison means something.
    if (!sent.isEmpty())
        QVERIFY(m_peer->waitForBytes(sent.size()));
    DevicePeer::pump(60);
    QCOMPARE(m_peer->received(), sent);
    // Yes marks the outputs modified in every send mode.
    QVERIFY(g_pProjectModified->outputsModified);
}

void TestCloseOutput::tableListsOutputsAscending()
{
    g_nSendMode = 1;
    output(3)->name = QStringLiteral("Lobby");
    // Port 300 lies beyond the 288 outputs, so it has no record. The rows still sort as 3, 7, 300,
    // which puts the empty row third.
    CDlgCloseOutput dialog({7, 3, 300}, {0});
    auto *table = dialog.findChild<QTableWidget *>();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Port"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("OutputName"));
    // Rows are sorted by port, not kept in the given order 7, 3, 300, and a renamed output shows
    // its own name.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("3"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Lobby"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("7"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Output7"));
    QCOMPARE(table->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
    // A port without an output record leaves its row empty.
    QVERIFY(!table->item(2, 0));
    QVERIFY(table->editTriggers() == QAbstractItemView::NoEditTriggers);

    // Its video close is left out; the others go.
    dialog.show();
    button(dialog, "m_pBtnOk")->click();
    // The six bytes are exactly "3$.7$."; port 300 adds none.
    QVERIFY(m_peer->waitForBytes(6));
    DevicePeer::pump(60);
    QCOMPARE(m_peer->received(), QByteArray("3$.7$."));
}

void TestCloseOutput::previewsClearedInMatrixViewOnly_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("previewAfter");
    QTest::newRow("matrix view") << 0 << 0;
    QTest::newRow("splice view") << 1 << 5;
}

void TestCloseOutput::previewsClearedInMatrixViewOnly()
{
    QFETCH(int, view);
    QFETCH(int, previewAfter);
    g_pAppStatus->currentView = view;
    for (int port : {2, 4, 6})
        output(port)->previewInputPort = 5;
    // Send mode 2 is used here; only the previews are checked, and cleanup clears the bytes that
    // were sent.
    g_nSendMode = 2;
    CDlgCloseOutput dialog({4, 2}, {0});
    dialog.show();
    button(dialog, "m_pBtnOk")->click();
    QCOMPARE(output(2)->previewInputPort, previewAfter);
    QCOMPARE(output(4)->previewInputPort, previewAfter);
    // Output 6 is not in the dialog, so its preview keeps 5 in either view; only the listed
    // outputs can be cleared.
    QCOMPARE(output(6)->previewInputPort, 5);
}

void TestCloseOutput::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("Cancel") << "m_pBtnCancel";
    // Both Cancel and the title-bar close button must leave everything unchanged.
    QTest::newRow("close button") << "m_pBtnClose";
}

void TestCloseOutput::cancelChangesNothing()
{
    QFETCH(QString, buttonName);
    // Mode 7 sends the most commands, so any send that happens on cancel would show up in the
    // bytes.
    g_nSendMode = 7;
    output(2)->previewInputPort = 5;
    CDlgCloseOutput dialog({2}, {1});
    dialog.show();
    button(dialog, qPrintable(buttonName))->click();
    QVERIFY(!dialog.isVisible());
    DevicePeer::pump(60);
    QVERIFY(m_peer->received().isEmpty());
    QCOMPARE(output(2)->previewInputPort, 5);
    QVERIFY(!g_pProjectModified->outputsModified);
}

void TestCloseOutput::longListsInPartsOfFifteen_data()
{
    QTest::addColumn<int>("sendMode");
    QTest::addColumn<QByteArray>("sent");
    // "0R2,3,...,288." would pass the device's 1024-byte command buffer.
    QTest::newRow("R over outputs 2 to 288") << 2 << partsOfFifteen("0R", range(2, 288));
    QTest::newRow("Q over outputs 2 to 288") << 4 << partsOfFifteen("0Q", range(2, 288));
    // Only the output lists of R and Q are split. S and F carry inputs, here the single input 0,
    // so each stays one command.
    QTest::newRow("mode 6: R and Q in parts, S and F whole")
        << 6 << partsOfFifteen("0R", range(2, 288)) + "0S0." + partsOfFifteen("0Q", range(2, 288)) + "0F0.";
}

void TestCloseOutput::longListsInPartsOfFifteen()
{
    QFETCH(int, sendMode);
    QFETCH(QByteArray, sent);
    g_nSendMode = sendMode;
    // All but output 1, in an order the selection may give.
    QList<int> outputs = range(2, 288);
    // The list is reversed, so the dialog must sort it before splitting; the expected parts are
    // ascending.
    std::reverse(outputs.begin(), outputs.end());
    CDlgCloseOutput dialog(outputs, {0});
    dialog.show();
    button(dialog, "m_pBtnOk")->click();
    // With 15 seconds allowed, even mode 6 fits: it sends 42 commands, which are 20 R, one S, 20 Q
    // and one F.
    QVERIFY(m_peer->waitForBytes(sent.size(), 15000));
    DevicePeer::pump(60);
    QCOMPARE(m_peer->received(), sent);
    QVERIFY(g_pProjectModified->outputsModified);
}

void TestCloseOutput::bareDialog()
{
    // The default constructor builds neither buttons nor a table.
    CDlgCloseOutput dialog;
    QVERIFY(!dialog.findChild<QAbstractButton *>());
    QVERIFY(!dialog.findChild<QTableWidget *>());
}

void TestCloseOutput::look_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    // An empty catalogue installs no translator, so the title is the mode 6 source text.
    QTest::newRow("source texts") << "" << "Close the serial ifrared port below:";
    QTest::newRow("English") << ":/english" << "Close The Following Serial Port Infrared Port:";
    QTest::newRow("Chinese") << ":/chinese" << "关闭以下串口红外端口：";
}

void TestCloseOutput::look()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, title);
    // The translator is installed only for rows that have a catalogue and is removed again at the
    // end of the row.
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    g_nSendMode = 6;
    // A name longer than the defaults widens the table's content before the grab.
    output(2)->name = QStringLiteral("Reception desk left");
    CDlgCloseOutput dialog({2, 3, 4}, {0});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The file name takes the first seven characters of the row tag ("source ", "English",
    // "Chinese"), so each row saves its own image in the temporary folder.
    const QString path = QDir::temp().filePath(
        QStringLiteral("corvexa_closeoutput_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).left(7)));
    QVERIFY(dialog.grab().save(path));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("m_pLabelTitle"));
    QCOMPARE(label->text(), title);
    // The title is never clipped.
    QVERIFY(label->width() >= label->sizeHint().width());
    // Besides fitting its text, the label must end left of the close button, so the two cannot
    // overlap.
    QVERIFY(label->geometry().right() < dialog.findChild<QAbstractButton *>(QStringLiteral("m_pBtnClose"))->x());
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestCloseOutput)
#include "tst_closeoutput.moc"
