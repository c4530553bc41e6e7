// The command monitor: what the receive view shows of each chunk (the first
// heartbeat reply left out, zero bytes ending the text, device text never
// read as markup), the clearing at 100 lines, Send through the send facade,
// Copy, dragging and the language change.

#include "helper_links.h"

#include "textcontrast.h"

#include "link/cbasehost.h"
#include "link/cdlgcommandmonitor.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

class TestCommandMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void receiveView_data();
    void receiveView();
    void clearedAtHundredLines_data();
    void clearedAtHundredLines();
    void lastSentLine();
    void sendGoesThroughSendString_data();
    void sendGoesThroughSendString();
    void copy_data();
    void copy();
    void dragMovesTheDialog();
    void languageChange_data();
    void languageChange();
    void textsReadableAndWhole_data();
    void textsReadableAndWhole();
};

void TestCommandMonitor::initTestCase()
{
    // Registers the corvexa resources linked into the test, so the ":/english" and ":/chinese"
    // catalogues below can be loaded.
    Q_INIT_RESOURCE(corvexa);
}

void TestCommandMonitor::init()
{
    setUpSenderGlobals();
}

void TestCommandMonitor::cleanup()
{
    tearDownSenderGlobals();
}

void TestCommandMonitor::receiveView_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QString>("shown");

    const QByteArray hb("<HeartBeat>\r\n");
    // A single heartbeat reply, CR LF included, leaves the view empty.
    QTest::newRow("heartbeat with CR LF shows nothing") << QList<QByteArray>{hb} << QString();
    // Only the first heartbeat is dropped; the second stays, and the expected text ends with one
    // newline.
    QTest::newRow("of two heartbeats the second is shown")
        << QList<QByteArray>{hb + hb} << QStringLiteral("<HeartBeat>\n");
    QTest::newRow("heartbeat then other replies")
        << QList<QByteArray>{hb + "<ZLK1600>V:1->2;"} << QStringLiteral("<ZLK1600>V:1->2;");
    // After the dropped heartbeat the next two bytes go too, whatever they are ("xy" here), and
    // the replies on both sides join without a break.
    QTest::newRow("heartbeat between replies takes its two following bytes")
        << QList<QByteArray>{"V:1->2;<HeartBeat>xyV:3->4;"}
        << QStringLiteral("V:1->2;V:3->4;");
    // The empty chunk adds no paragraph; otherwise the text would start with a newline before "A".
    QTest::newRow("empty chunk ignored") << QList<QByteArray>{QByteArray(), "A"}
                                         << QStringLiteral("A");
    // Consecutive chunks appear in receivedText separated by one '\n'.
    QTest::newRow("each chunk its own paragraph")
        << QList<QByteArray>{"<Set Succeed!>", "<SPORT:5000>"}
        << QStringLiteral("<Set Succeed!>\n<SPORT:5000>");
    // The chunk has 7 bytes; everything from the zero byte on is dropped.
    QTest::newRow("zero byte ends the text") << QList<QByteArray>{QByteArray("abc\0def", 7)}
                                             << QStringLiteral("abc");
    QTest::newRow("bytes read as Latin-1") << QList<QByteArray>{"\xe9\xb0"}
                                           << QStringLiteral("\u00e9\u00b0");
    // A device text that looks like markup is still shown as it came.
    QTest::newRow("markup shown as text") << QList<QByteArray>{"<MAP1,2,3><b>x</b>"}
                                          << QStringLiteral("<MAP1,2,3><b>x</b>");
}

void TestCommandMonitor::receiveView()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QString, shown);

    // A fresh monitor per row, so the dropping of the first heartbeat applies afresh in every row.
    CDlgCommandMonitor monitor;
    for (const QByteArray &chunk : chunks)
        monitor.appendReceiveData(chunk);
    QCOMPARE(monitor.receivedText(), shown);
}

void TestCommandMonitor::clearedAtHundredLines_data()
{
    QTest::addColumn<int>("linesBefore");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("99 lines: appended below") << 99 << false;
    QTest::newRow("100 lines: cleared first") << 100 << true;
    QTest::newRow("150 lines: cleared first") << 150 << true;
}

void TestCommandMonitor::clearedAtHundredLines()
{
    QFETCH(int, linesBefore);
    QFETCH(bool, cleared);

    // One chunk of many lines fills the view without clearing it.
    QByteArrayList before;
    for (int i = 0; i < linesBefore; ++i)
        before << QByteArray("line ") + QByteArray::number(i);
    CDlgCommandMonitor monitor;
    monitor.appendReceiveData(before.join('\n'));
    // Lines are counted as newlines plus one, confirming the chunk went in without clearing.
    QCOMPARE(monitor.receivedText().count(QLatin1Char('\n')) + 1, linesBefore);

    monitor.appendReceiveData("<Set Succeed!>");
    const QStringList lines = monitor.receivedText().split(QLatin1Char('\n'));
    if (cleared) {
        QCOMPARE(lines, QStringList{QStringLiteral("<Set Succeed!>")});
    } else {
        QCOMPARE(lines.size(), linesBefore + 1);
        QCOMPARE(lines.first(), QStringLiteral("line 0"));
        QCOMPARE(lines.last(), QStringLiteral("<Set Succeed!>"));
    }
}

void TestCommandMonitor::lastSentLine()
{
    CDlgCommandMonitor monitor;
    // Each shown command replaces the last sent one.
    monitor.showSendCommand(QStringLiteral("<^CardType>"));
    monitor.showSendCommand(QStringLiteral("/*Type;"));
    QCOMPARE(monitor.lastSentCommand(), QStringLiteral("/*Type;"));
    // An empty text leaves the last command in place.
    monitor.showSendCommand(QString());
    QCOMPARE(monitor.lastSentCommand(), QStringLiteral("/*Type;"));
}

void TestCommandMonitor::sendGoesThroughSendString_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("onTheLink");
    QTest::addColumn<QString>("lastSent");

    QTest::newRow("text unchanged, no terminator")
        << QStringLiteral("<#VIR1,2,2>") << QByteArray("<#VIR1,2,2>")
        << QStringLiteral("<#VIR1,2,2>");
    QTest::newRow("Latin-1 bytes") << QStringLiteral("a\u00e9") << QByteArray("a\xe9")
                                   << QStringLiteral("a\u00e9");
    // An empty send line puts nothing on the link and leaves "before" as the last sent command.
    QTest::newRow("empty send line sends nothing") << QString() << QByteArray()
                                                   << QStringLiteral("before");
}

void TestCommandMonitor::sendGoesThroughSendString()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, onTheLink);
    QFETCH(QString, lastSent);

    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    EchoRecorder echo;

    CDlgCommandMonitor monitor;
    // "before" is shown first so the empty-line row can prove the last sent command was left
    // alone.
    monitor.showSendCommand(QStringLiteral("before"));
    // Widgets are found by object name; a renamed widget yields null, which the QVERIFY catches
    // before use.
    auto *sendLine = monitor.findChild<QLineEdit *>(QStringLiteral("lineEdit_2"));
    auto *send = monitor.findChild<QPushButton *>(QStringLiteral("Btn_Send"));
    QVERIFY(sendLine && send);
    sendLine->setText(typed);
    QTest::mouseClick(send, Qt::LeftButton);

    if (onTheLink.isEmpty()) {
        // Nothing is expected, so waiting 200 ms gives any stray write time to show up.
        DevicePeer::pump(200);
        QCOMPARE(link.peer.received(), QByteArray());
    } else {
        QVERIFY(link.peer.waitForBytes(onTheLink.size()));
        DevicePeer::pump(50);
        QCOMPARE(link.peer.received(), onTheLink);
    }
    QCOMPARE(monitor.lastSentCommand(), lastSent);
    QCOMPARE(sendLine->text(), typed);        // the send line keeps its text
    // Send goes through sendString, which writes typed text unchanged and, as sendString_data
    // shows, never echoes.
    QCOMPARE(echo.texts, QStringList());      // no codec, so no builder echo
}

void TestCommandMonitor::copy_data()
{
    QTest::addColumn<QString>("lastSent");

    QTest::newRow("last command") << QStringLiteral("<^SIZE>");
    QTest::newRow("empty line copies an empty text") << QString();
}

void TestCommandMonitor::copy()
{
    QFETCH(QString, lastSent);

    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is set to "old" first, so the empty row proves Copy overwrote it with an empty
    // text.
    clipboard->setText(QStringLiteral("old"));
    CDlgCommandMonitor monitor;
    monitor.showSendCommand(lastSent);
    QTest::mouseClick(monitor.findChild<QPushButton *>(QStringLiteral("Btn_Copy")),
                      Qt::LeftButton);
    QCOMPARE(clipboard->text(), lastSent);
}

void TestCommandMonitor::dragMovesTheDialog()
{
    CDlgCommandMonitor monitor;
    monitor.move(100, 100);
    const QPoint start(120, 110);
    // Press at global (120,110), then move to (150,130): the 30,20 delta moves the dialog from
    // (100,100) to (130,120).
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 10), QPointF(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&monitor, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), QPointF(start + QPoint(30, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&monitor, &move);
    QCOMPARE(monitor.pos(), QPoint(130, 120));

    // Without the left button held the dialog stays.
    QMouseEvent hover(QEvent::MouseMove, QPointF(60, 40), QPointF(start + QPoint(80, 80)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&monitor, &hover);
    QCOMPARE(monitor.pos(), QPoint(130, 120));
}

void TestCommandMonitor::languageChange_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QStringList>("texts");   // title, Receive, send, Command, sendCommand, Copy, Send, tool tip

    QTest::newRow("English") << QStringLiteral(":/english")
                             << QStringList{"Instruction Monitoring", "Receive", "Transmit",
                                            "Middle Control Command", "Transmit Command", "Copy",
                                            "Transmit", "Close"};
    QTest::newRow("Chinese") << QStringLiteral(":/chinese")
                             << QStringList{"指令监控", "接收", "发送", "命令", "发送指令", "复制",
                                            "发送", "关闭"};
}

void TestCommandMonitor::languageChange()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);

    CDlgCommandMonitor monitor;
    // The translator is installed after the dialog exists, so the texts must come from its
    // response to the language change that processEvents delivers.
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCoreApplication::processEvents();

    const auto label = [&](const char *name) {
        return monitor.findChild<QLabel *>(QLatin1String(name))->text();
    };
    const auto button = [&](const char *name) {
        return monitor.findChild<QPushButton *>(QLatin1String(name));
    };
    const auto box = [&](const char *name) {
        return monitor.findChild<QGroupBox *>(QLatin1String(name))->title();
    };
    const QStringList shown{label("lblTitle"),   box("groupBox"),
                            box("groupBoxSend"), label("label"),
                            label("label_2"),    button("Btn_Copy")->text(),
                            button("Btn_Send")->text(),
                            button("btnCloseDialog")->toolTip()};
    // Removed before the comparison, so a failing row does not leave the catalogue installed for
    // the next row.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown, texts);
}

void TestCommandMonitor::textsReadableAndWhole_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("English") << QStringLiteral(":/english");
    QTest::newRow("Chinese") << QStringLiteral(":/chinese");
}

// The group titles and the labels stand out from the dialog's pale
// background, and none is cut short, in the longer English texts too.
void TestCommandMonitor::textsReadableAndWhole()
{
    QFETCH(QString, catalogue);
    // Here the catalogue is installed before construction, so the dialog is built with the
    // translated texts.
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    CDlgCommandMonitor monitor;
    monitor.show();
    // Waiting until the window is exposed gives final geometry, fonts and palette for the
    // measurements.
    QVERIFY(QTest::qWaitForWindowExposed(&monitor));

    QStringList faults;
    for (const char *name : {"groupBox", "groupBoxSend"}) {
        auto *box = monitor.findChild<QGroupBox *>(QLatin1String(name));
        QStyleOptionGroupBox option;
        // The title's rectangle comes from the style's group-box label sub-control, the area the
        // style reserves for the title text.
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        const double contrast = TextContrast::of(box, title);
        // A contrast ratio below 4.5 between the text and its background counts as a fault.
        if (contrast < 4.5)
            faults << QStringLiteral("%1 \"%2\": contrast %3").arg(name, box->title()).arg(contrast);
        // A title wider than its reserved rectangle is drawn cut.
        if (box->fontMetrics().horizontalAdvance(box->title()) > title.width())
            faults << QStringLiteral("%1 \"%2\" cut").arg(name, box->title());
    }
    for (const char *name : {"label", "label_2", "lblTitle"}) {
        auto *label = monitor.findChild<QLabel *>(QLatin1String(name));
        const double contrast = TextContrast::of(label);
        if (contrast < 4.5)
            faults << QStringLiteral("%1 \"%2\": contrast %3").arg(name, label->text()).arg(contrast);
        // A label whose size hint exceeds its actual size in either direction counts as cut.
        if (label->sizeHint().width() > label->width() || label->sizeHint().height() > label->height())
            faults << QStringLiteral("%1 \"%2\" cut").arg(name, label->text());
    }
    for (const char *name : {"Btn_Copy", "Btn_Send"}) {
        auto *button = monitor.findChild<QPushButton *>(QLatin1String(name));
        // Only the width within the button's contents rectangle is checked against the text.
        if (button->fontMetrics().horizontalAdvance(button->text()) > button->contentsRect().width())
            faults << QStringLiteral("%1 \"%2\" cut").arg(name, button->text());
    }
    QCoreApplication::removeTranslator(&translator);
    // Faults are collected over all widgets first, so one run reports every unreadable or cut text
    // at once.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCommandMonitor)
#include "tst_commandmonitor.moc"
