// The character overlay dialog and the overlay text dialog: the queries on
// opening, the device's answers and their ranges (also from another thread),
// the Set buttons, OK and the show switch (bytes at a loopback peer), the
// stored row (read with sqlite3), the colour board, and the 16-byte text in
// the GBK code page.

#include "app/globals.h"
#include "app/startup.h"
#include "devicepeer.h"
#include "inputs/cdlginputsignalcharinfo.h"
#include "inputs/cdlginputsignalset.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "mainwindow/cbtnslideswitch.h"
#include "mainwindow/cdlgcolorboard.h"
#include "modalanswerer.h"
#include "programfolder.h"
#include "protocol/ccodecnotifier.h"
#include "sqlite3tool.h"

#include <QApplication>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>
#include <thread>

// Qt Test runs initTestCase once, then calls init before and cleanup after every private slot. So
// each test below starts with a fresh program folder, an empty project database and a newly
// connected loopback peer.
class TestOverlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingQueriesInOrder();
    void answers_data();
    void answers();
    void answersFromTheReplyThread();
    void switchThenOk();
    void firstCloseInsertsDefaults();
    void escapeStoresNothing();
    void loadFromStoredRow();
    void setButtons_data();
    void setButtons();
    void colourBoard_data();
    void colourBoard();

    void charInfoSends_data();
    void charInfoSends();
    void charInfoLimit_data();
    void charInfoLimit();
    void charInfoCloseSendsNothing_data();
    void charInfoCloseSendsNothing();

private:
    // Lets events run for waitMs through DevicePeer::pump, then takes and clears what the peer has
    // received. Each call therefore returns only the bytes sent since the previous call; the short
    // 50 ms calls are the checks that nothing went out.
    QByteArray sent(int waitMs = 150);
    QSpinBox *spin(QWidget *w, const char *name) { return w->findChild<QSpinBox *>(QLatin1String(name)); }
    QList<int> values(QWidget *w);   // R, G, B, X, Y, width, height
    // Types text key by key (Chinese characters too, which QTest cannot).
    static void typeText(QWidget *w, const QString &text);
    // Reads the whole CCharSetting table as text with columns joined by bars, so a second row
    // would show up in the compare. The column order is id, colour, X, Y, width, height and
    // switch, as in 1|#0a141e|0|0|40|90|1.
    QString row() { return sqlite3Text(g_strProjectFile, QStringLiteral("select * from CCharSetting")); }

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
};

void TestOverlay::initTestCase()
{
    // Q_INIT_RESOURCE registers the compiled-in resource collection named corvexa; together with
    // createGlobalManagers it runs once for the whole run, before any dialog is built.
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

void TestOverlay::init()
{
    // Every test gets its own folder, so g_strAppDir and the project file p.QXW start without a
    // CCharSetting row; firstCloseInsertsDefaults and escapeStoresNothing rely on that.
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
    g_strProjectFile = m_folder->projectFolder() + QStringLiteral("p.QXW");
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    // Both sides must see the loopback connection within the 3 second wait before the client is
    // handed to g_pBaseHost, through which the dialogs' commands reach the peer.
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
}

void TestOverlay::cleanup()
{
    // The client is taken out of g_pBaseHost before it is destroyed, and the project paths are
    // cleared before their folder goes away.
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    g_strProjectFile.clear();
    g_strAppDir.clear();
    m_folder.reset();
}

QByteArray TestOverlay::sent(int waitMs)
{
    DevicePeer::pump(waitMs);
    const QByteArray bytes = m_peer->received();
    m_peer->clearReceived();
    return bytes;
}

void TestOverlay::typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // Each character goes as a press and a release with key code 0 and the character as the
        // event text, so the line edit inserts that text, one character per pair of events.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

QList<int> TestOverlay::values(QWidget *w)
{
    QList<int> list;
    for (const char *name : {"spinBoxR", "spinBoxG", "spinBoxB", "spinBoxX", "spinBoxY", "spinBoxH", "spinBoxV"})
        list << spin(w, name)->value();
    return list;
}

// Loading and then querying sends the three queries in one stream: colour first, then position,
// then size.
void TestOverlay::openingQueriesInOrder()
{
    CDlgInputSignalSet dialog;
    dialog.loadFromDB();
    dialog.queryDeviceSettings();
    QCOMPARE(sent(), QByteArray("<^Color><^CharPos><^CharSize>"));
    // A first opening without a row and without answers.
    QCOMPARE(values(&dialog), (QList<int>{0, 0, 0, 0, 0, 16, 16}));
    QVERIFY(!dialog.findChild<CBtnSlideSwitch *>(QStringLiteral("m_pBtnShow"))->isToggled());
}

// Each row first presets the dialog to 1,2,3 / 4,5 / 20,20, then sends one answer of the given
// kind; shown lists R, G, B, X, Y, width and height afterwards, and start means the whole answer
// was dropped. The rows pin the ranges: colour 0 to 255, an X of 1500 held at 1024 while a Y of
// 1300 drops the answer, a height of 200 held at 96, and a width of 8 dropping it. Column c only
// matters for colour.
void TestOverlay::answers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QList<int>>("shown");
    const QList<int> start{1, 2, 3, 4, 5, 20, 20};
    QTest::newRow("colour") << "color" << 10 << 20 << 30 << QList<int>{10, 20, 30, 4, 5, 20, 20};
    QTest::newRow("colour 256 ignored") << "color" << 10 << 256 << 30 << start;
    QTest::newRow("colour -1 ignored") << "color" << -1 << 20 << 30 << start;
    QTest::newRow("position held to 1024") << "pos" << 1500 << 100 << 0 << QList<int>{1, 2, 3, 1024, 100, 20, 20};
    QTest::newRow("position 1300 ignored") << "pos" << 100 << 1300 << 0 << start;
    QTest::newRow("size") << "size" << 40 << 90 << 0 << QList<int>{1, 2, 3, 4, 5, 40, 90};
    QTest::newRow("height held to 96") << "size" << 16 << 200 << 0 << QList<int>{1, 2, 3, 4, 5, 16, 96};
    QTest::newRow("size 8 ignored") << "size" << 8 << 20 << 0 << start;
}

void TestOverlay::answers()
{
    QFETCH(QString, kind);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QList<int>, shown);
    CDlgInputSignalSet dialog;
    // These are the dialog's own signals, used to preset values without the device; the codec's
    // signals below stand for the device's answers.
    emit dialog.si_InitRGB(1, 2, 3);
    emit dialog.si_InitPosition(4, 5);
    emit dialog.si_InitSize(20, 20);
    CCodecNotifier *codec = CCodecNotifier::instance();
    if (kind == QLatin1String("color"))
        emit codec->si_InitRGB(a, b, c);
    else if (kind == QLatin1String("pos"))
        emit codec->si_InitPosition(a, b);
    else
        emit codec->si_InitSize(a, b);
    QCOMPARE(values(&dialog), shown);
    // The colour button's style sheet follows the shown colour: rgb(10,20,30) after the first row,
    // and still rgb(1,2,3) where an answer was dropped.
    const QString swatch = dialog.findChild<QPushButton *>(QStringLiteral("m_pBtnColor"))->styleSheet();
    QCOMPARE(swatch, QStringLiteral("background-color: rgb(%1,%2,%3)").arg(shown[0]).arg(shown[1]).arg(shown[2]));
    // Neither the presets nor the answers send anything back to the device.
    QCOMPARE(sent(50), QByteArray());
}

void TestOverlay::answersFromTheReplyThread()
{
    CDlgInputSignalSet dialog;
    // The answers are emitted on a plain std::thread. QTRY_COMPARE keeps processing events while
    // it retries, so answers that reach the dialog as queued events still arrive; X and Y stay 0
    // because no position is answered.
    std::thread replyThread([] {
        emit CCodecNotifier::instance()->si_InitRGB(10, 20, 30);
        emit CCodecNotifier::instance()->si_InitSize(40, 90);
    });
    replyThread.join();
    QTRY_COMPARE(values(&dialog), (QList<int>{10, 20, 30, 0, 0, 40, 90}));
}

void TestOverlay::switchThenOk()
{
    CDlgInputSignalSet dialog;
    dialog.loadFromDB();
    dialog.queryDeviceSettings();
    QCOMPARE(sent(), QByteArray("<^Color><^CharPos><^CharSize>"));
    CCodecNotifier *codec = CCodecNotifier::instance();
    emit codec->si_InitRGB(10, 20, 30);
    // A Y of 1300 makes the dialog drop this whole position answer, as in the answers rows, so OK
    // later sends and stores position 0,0.
    emit codec->si_InitPosition(100, 1300);
    emit codec->si_InitSize(40, 90);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *toggle = dialog.findChild<CBtnSlideSwitch *>(QStringLiteral("m_pBtnShow"));
    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, toggle->rect().center());
    // The switch sends its command as soon as it is clicked, before OK.
    QCOMPARE(sent(), QByteArray("CharOpen."));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("m_pBtnOK")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // OK sends one set command per group with the dialog's current values, in the same order as
    // the opening queries.
    QCOMPARE(sent(), QByteArray("<#Color10,20,30><#CharPos0,0><#CharSize40,90>"));
    // The colour is stored as hex, 10, 20 and 30 becoming 0a, 14 and 1e; the last column is 1
    // because the switch was turned on.
    QCOMPARE(row(), QStringLiteral("1|#0a141e|0|0|40|90|1"));
}

void TestOverlay::firstCloseInsertsDefaults()
{
    // Both Cancel and the title-bar close store defaults when there is no row. The second pass
    // finds the row written by the first, and the compare still sees a single row, so a close
    // updates rather than adds.
    for (const char *button : {"m_pBtnCancel", "m_pBtnCloseDialog"}) {
        CDlgInputSignalSet dialog;
        dialog.loadFromDB();
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(row(), QStringLiteral("1|#000000|0|0|16|16|0"));
    }
    // Loading and closing without a query send nothing.
    QCOMPARE(sent(), QByteArray());
}

void TestOverlay::escapeStoresNothing()
{
    CDlgInputSignalSet dialog;
    dialog.loadFromDB();
    dialog.show();
    // An unsaved change before Escape; the count of 0 shows that Escape writes no row at all, not
    // even the defaults.
    spin(&dialog, "spinBoxX")->setValue(300);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("select count(*) from CCharSetting")), QStringLiteral("0"));
}

void TestOverlay::loadFromStoredRow()
{
    {
        CDlgInputSignalSet first;   // creates the project's tables on its load
        first.loadFromDB();
    }
    // The row can only be inserted once the first dialog has created the table.
    QVERIFY(sqlite3(g_strProjectFile, QStringLiteral(
                        "insert into CCharSetting values (1, '#102030', 5, 6, 20, 30, 1)")).ok);
    CDlgInputSignalSet dialog;
    // A value set before loading is replaced by the stored X and Y of 5 and 6.
    emit dialog.si_InitPosition(7, 7);
    dialog.loadFromDB();
    // #102030 is read as 16, 32 and 48, and the last column 1 turns the switch on.
    QCOMPARE(values(&dialog), (QList<int>{16, 32, 48, 5, 6, 20, 30}));
    QVERIFY(dialog.findChild<CBtnSlideSwitch *>(QStringLiteral("m_pBtnShow"))->isToggled());
    // Loading the switch's state sends nothing.
    QCOMPARE(sent(), QByteArray());
    // A closing updates the row.
    dialog.show();
    spin(&dialog, "spinBoxY")->setValue(8);
    // Closing writes the changed Y into the same row with id 1.
    dialog.close();
    QCOMPARE(row(), QStringLiteral("1|#102030|5|8|20|30|1"));
}

// Each Set button sends just its own command with the current values and leaves the dialog open.
void TestOverlay::setButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("colour") << "m_pBtnSetRGB" << QByteArray("<#Color7,8,9>");
    QTest::newRow("position") << "m_pBtnSetPos" << QByteArray("<#CharPos640,480>");
    QTest::newRow("size") << "m_pBtnSetSize" << QByteArray("<#CharSize32,48>");
}

void TestOverlay::setButtons()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, bytes);
    CDlgInputSignalSet dialog;
    dialog.show();
    emit dialog.si_InitRGB(7, 8, 9);
    emit dialog.si_InitPosition(640, 480);
    emit dialog.si_InitSize(32, 48);
    QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(sent(), bytes);
    QVERIFY(dialog.isVisible());
}

void TestOverlay::colourBoard_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QList<int>>("rgb");
    QTest::newRow("accepted") << true << QList<int>{12, 34, 56};
    QTest::newRow("cancelled") << false << QList<int>{1, 2, 3};
}

void TestOverlay::colourBoard()
{
    QFETCH(bool, accept);
    QFETCH(QList<int>, rgb);
    CDlgInputSignalSet dialog;
    dialog.show();
    emit dialog.si_InitRGB(1, 2, 3);
    QColor offered;
    ModalAnswerer answerer;
    // The handler gets the modal widget that the colour button opens; offered records the colour
    // the board was given, which must be the dialog's current 1,2,3.
    answerer.answerWith([&](QWidget *modal) {
        auto *board = qobject_cast<CDlgColorBoard *>(modal);
        QVERIFY(board);
        offered = board->getColor();
        if (accept) {
            board->setColor(12, 34, 56);
            board->accept();
        } else {
            board->reject();
        }
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("m_pBtnColor")), Qt::LeftButton);
    QVERIFY(answerer.answered());
    QCOMPARE(offered, QColor(1, 2, 3));
    // Only R, G and B are compared: accepting takes 12, 34 and 56 from the board, rejecting keeps
    // 1, 2 and 3, and neither sends anything.
    QCOMPARE(values(&dialog).mid(0, 3), rgb);
    QCOMPARE(sent(), QByteArray());
}

// ---- Overlay text ----------------------------------------------------------------

void TestOverlay::charInfoSends_data()
{
    // The command carries the port and then exactly 16 decimal byte values: the text's bytes
    // first, padded with 32. So the empty text sends sixteen 32s and a 16-letter text fills every
    // slot. The Chinese character takes two bytes in the GBK code page, written as the unsigned
    // values 214 and 208.
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Hi") << 9 << "Hi" << QByteArray("<#CharInfo9,72,105,32,32,32,32,32,32,32,32,32,32,32,32,32,32>");
    QTest::newRow("AB") << 3 << "AB" << QByteArray("<#CharInfo3,65,66,32,32,32,32,32,32,32,32,32,32,32,32,32,32>");
    QTest::newRow("empty") << 3 << "" << QByteArray("<#CharInfo3,32,32,32,32,32,32,32,32,32,32,32,32,32,32,32,32>");
    QTest::newRow("a Chinese character, unsigned")
        << 12 << QString::fromUtf8("中")
        << QByteArray("<#CharInfo12,214,208,32,32,32,32,32,32,32,32,32,32,32,32,32,32>");
    QTest::newRow("sixteen") << 1 << "ABCDEFGHIJKLMNOP"
                             << QByteArray("<#CharInfo1,65,66,67,68,69,70,71,72,73,74,75,76,77,78,79,80>");
}

void TestOverlay::charInfoSends()
{
    QFETCH(int, port);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    CDlgInputSignalCharInfo dialog;
    // setInput puts the name into the title label and keeps the port for the command.
    dialog.setInput(QStringLiteral("Desk"), port);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblTitle_2"))->text(),
             QStringLiteral("Input signal(Desk)charactor set"));
    dialog.show();
    typeText(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit")), text);
    // OK both sends the command and closes the dialog.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("m_pBtnOK")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sent(), bytes);
}

// The limit counts bytes, not characters: eight Chinese characters already take 16 bytes, so a
// ninth is refused just as a 17th ASCII letter is. A paste of 20 into the empty field is refused
// whole, leaving it empty rather than cut to 16.
void TestOverlay::charInfoLimit_data()
{
    QTest::addColumn<QString>("accepted");   // typed first, no warning
    QTest::addColumn<QString>("more");       // then typed or pasted
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("left");
    const QString eight = QString::fromUtf8("中文字幕叠加显示");
    QTest::newRow("17th ASCII character") << "ABCDEFGHIJKLMNOP" << "Q" << false << "ABCDEFGHIJKLMNOP";
    QTest::newRow("ninth Chinese character") << eight << QString::fromUtf8("字") << false << eight;
    QTest::newRow("pasting 20 into the empty field") << "" << "ABCDEFGHIJKLMNOPQRST" << true << "";
}

void TestOverlay::charInfoLimit()
{
    QFETCH(QString, accepted);
    QFETCH(QString, more);
    QFETCH(bool, paste);
    QFETCH(QString, left);
    CDlgInputSignalCharInfo dialog;
    dialog.setInput(QStringLiteral("Desk"), 2);
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    typeText(edit, accepted);
    // Text up to the limit goes in with no warning.
    QCOMPARE(edit->text(), accepted);
    ModalAnswerer answerer;
    // The warning box is closed by clicking its btnOK; the check below reads its text through
    // seenText.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    if (paste)
        edit->insert(more);
    else
        typeText(edit, more);
    QVERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QStringLiteral("The count of charactor cannot greater than 16.")));
    QCOMPARE(edit->text(), left);
    // A refused entry sends nothing.
    QCOMPARE(sent(50), QByteArray());
}

void TestOverlay::charInfoCloseSendsNothing_data()
{
    QTest::addColumn<QString>("button");
    // Close and the title-bar close both discard the typed text.
    QTest::newRow("Close") << "m_pBtnCancel";
    QTest::newRow("title bar") << "m_pBtnCloseDialog";
}

void TestOverlay::charInfoCloseSendsNothing()
{
    QFETCH(QString, button);
    CDlgInputSignalCharInfo dialog;
    dialog.setInput(QStringLiteral("Desk"), 2);
    dialog.show();
    // Plain ASCII, so QTest::keyClicks is enough here.
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit")), QStringLiteral("Hi"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sent(), QByteArray());
}

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"
