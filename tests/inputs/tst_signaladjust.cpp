// The picture dialogs of an input and an output port: the port selection on
// opening, the row flow (page steps of 10, a drag sent on release, slider
// keys that send nothing), the volume text, OK and the title-bar close that
// store the seven values, Escape that stores nothing, and the card-type
// rules. Bytes are read at a loopback peer.

#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "devicepeer.h"
#include "helper_inputs.h"
#include "inputs/cdlgoutputsignaladjust.h"
#include "inputs/cdlgsignaladjust.h"
#include "inputs/ctreewidgetsignal.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "matrix/citemmatrix.h"
#include "modalanswerer.h"
#include "protocol/ccodecnotifier.h"

#include <QGroupBox>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {
// The records registered in init carry these ports, and each dialog is built for a port; port 99
// in openerRunsModally matches no record.
constexpr int kInputPort = 7;
constexpr int kOutputPort = 14;
}

// Qt Test calls init before and cleanup after each slot. So every test gets one input and one
// output record holding a new record's values, plus a fresh loopback peer.
class TestSignalAdjust : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opening_data();
    void opening();
    void rowFlow_data();
    void rowFlow();
    void volume();
    void closing_data();
    void closing();
    void openerRunsModally();
    void inputDialogFromTheTreeWearsTheSkin();
    void cardTypes_data();
    void cardTypes();

private:
    // Both dialogs share CSignalAdjustBase. Building one already sends its port selection, which
    // the tests either drain or check with sent().
    std::unique_ptr<CSignalAdjustBase> makeDialog(bool output);
    QByteArray sent(int waitMs = 120);
    // A missing child ends the run through qFatal with the object's name, instead of a null
    // pointer failing somewhere later.
    template <typename T>
    T *child(QWidget *dialog, const QString &name)
    {
        T *found = dialog->findChild<T *>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }

    // m_inputItem and m_outputCell are the tree item and matrix cell the records are tied to.
    // m_input and m_output point at the records, so a test can preset fields before a dialog loads
    // them and read them after it closes.
    std::unique_ptr<InputTreeFixture> m_fixture;
    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
    std::unique_ptr<QTreeWidgetItem> m_inputItem;
    std::unique_ptr<CItemMatrix> m_outputCell;
    CDataInput *m_input = nullptr;
    CDataMatrixOutput *m_output = nullptr;
};

void TestSignalAdjust::init()
{
    m_fixture = std::make_unique<InputTreeFixture>();
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());

    // The item goes into the manager's list and is tied to the record. Card type 20 is the input
    // type that enables every control in cardTypes.
    m_inputItem = std::make_unique<QTreeWidgetItem>();
    m_input = new CDataInput;
    m_input->port = kInputPort;
    m_input->name = QStringLiteral("Camera hall");
    m_input->cardType = 20;
    g_pTreeWidgetSignalMgr->items.append(m_inputItem.get());
    g_pTreeWidgetSignalMgr->setInput(m_inputItem.get(), m_input);

    // Output card type 18 enables picture, colour and volume, but not position, size or auto
    // config.
    m_outputCell = std::make_unique<CItemMatrix>();
    m_output = new CDataMatrixOutput;
    m_output->outputPort = kOutputPort;
    m_output->name = QStringLiteral("Screen A");
    m_output->cardType = 18;
    g_pDataMatrixOutputMgr->items.append(m_outputCell.get());
    g_pDataMatrixOutputMgr->setOutput(m_outputCell.get(), m_output);
}

void TestSignalAdjust::cleanup()
{
    // Items and their records leave both managers before the items are destroyed. The client
    // leaves g_pBaseHost before it is destroyed, and the fixture goes last.
    g_pTreeWidgetSignalMgr->removeItem(m_inputItem.get());
    g_pTreeWidgetSignalMgr->removeInput(m_inputItem.get());
    g_pDataMatrixOutputMgr->removeItem(m_outputCell.get());
    g_pDataMatrixOutputMgr->removeOutput(m_outputCell.get());
    m_inputItem.reset();
    m_outputCell.reset();
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    m_fixture.reset();
}

std::unique_ptr<CSignalAdjustBase> TestSignalAdjust::makeDialog(bool output)
{
    if (output)
        return std::make_unique<CDlgOutputSignalAdjust>(kOutputPort);
    return std::make_unique<CDlgSignalAdjust>(kInputPort);
}

QByteArray TestSignalAdjust::sent(int waitMs)
{
    DevicePeer::pump(waitMs);
    const QByteArray bytes = m_peer->received();
    m_peer->clearReceived();
    return bytes;
}

// The port selection differs by side, SetVGAIn7. against SetVGAOut14., and the title is the side
// tag followed by the record's name.
void TestSignalAdjust::opening_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    QTest::newRow("input 7") << false << QByteArray("SetVGAIn7.") << QStringLiteral("[IN]Camera hall");
    QTest::newRow("output 14") << true << QByteArray("SetVGAOut14.") << QStringLiteral("[OUT]Screen A");
}

void TestSignalAdjust::opening()
{
    QFETCH(bool, output);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    // Stored values away from the form's 0 must not be sent by loading.
    m_input->contrast = 93;
    m_output->contrast = 93;
    m_output->sharp = 0;
    auto dialog = makeDialog(output);
    // Only the port selection is sent, although contrast 93 is loaded into both spin box and
    // slider.
    QCOMPARE(sent(), bytes);
    QCOMPARE(child<QLabel>(dialog.get(), QStringLiteral("lblTitle"))->text(), title);
    QCOMPARE(child<QSpinBox>(dialog.get(), QStringLiteral("m_pSpinBoxContrast"))->value(), 93);
    QCOMPARE(child<QSlider>(dialog.get(), QStringLiteral("m_pHSliderContrast"))->value(), 93);
    // Red was not preset and shows 128, the value a new record holds.
    QCOMPARE(child<QSpinBox>(dialog.get(), QStringLiteral("m_pSpinBoxRed"))->value(), 128);
}

// Gesture is declared as a metatype so it can be a column of rowFlow's data.
enum Gesture { PageUp, PageDown, Drag, SpinStepUp, ArrowKey };
Q_DECLARE_METATYPE(Gesture)

void TestSignalAdjust::rowFlow_data()
{
    // Page keys move by 10 and stop at 0 and 100, so 93 goes to 100, not 103, and 5 goes to 0. The
    // command name can differ from the row: Light sends Bright, Saturability sends Saturation and
    // Acutance sends Sharp. A drag sends once, on release, with the final value, and a drag that
    // ends where it started sends nothing. An arrow key moves the slider alone from 128 to 129,
    // while the spin box keeps 128 and nothing goes out.
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("row");       // object name after the slider/spin-box prefix
    QTest::addColumn<int>("start");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("target");        // drag target
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("spinBox");       // spin box afterwards
    QTest::addColumn<int>("slider");        // slider afterwards

    QTest::newRow("page up contrast at 93 stops at 100")
        << true << "Contrast" << 93 << PageUp << 0 << QByteArray("Contrast100.") << 100 << 100;
    QTest::newRow("page down red at 200")
        << true << "Red" << 200 << PageDown << 0 << QByteArray("Red190.") << 190 << 190;
    QTest::newRow("page up brightness at 95 (input)")
        << false << "Light" << 95 << PageUp << 0 << QByteArray("Bright100.") << 100 << 100;
    QTest::newRow("page down brightness at 5 stops at 0")
        << false << "Light" << 5 << PageDown << 0 << QByteArray("Bright0.") << 0 << 0;
    QTest::newRow("drag saturation 40 to 65, sent on release")
        << true << "Saturability" << 40 << Drag << 65 << QByteArray("Saturation65.") << 65 << 65;
    QTest::newRow("drag back to the start sends nothing")
        << false << "Saturability" << 40 << Drag << 40 << QByteArray() << 40 << 40;
    QTest::newRow("sharpness loaded as 0 stepped to 1")
        << true << "Acutance" << 0 << SpinStepUp << 0 << QByteArray("Sharp1.") << 1 << 1;
    QTest::newRow("blue stepped in its spin box (input)")
        << false << "Blue" << 128 << SpinStepUp << 0 << QByteArray("Blue129.") << 129 << 129;
    QTest::newRow("arrow key moves the slider alone")
        << false << "Green" << 128 << ArrowKey << 0 << QByteArray() << 128 << 129;
}

void TestSignalAdjust::rowFlow()
{
    QFETCH(bool, output);
    QFETCH(QString, row);
    QFETCH(int, start);
    QFETCH(Gesture, gesture);
    QFETCH(int, target);
    QFETCH(QByteArray, bytes);
    QFETCH(int, spinBox);
    QFETCH(int, slider);

    // The maps hold only the rows the data uses and pick the record field the dialog loads, so
    // start is written into the record before the dialog is built.
    int *field = nullptr;
    const QMap<QString, int CDataInput::*> inputFields = {
        {"Light", &CDataInput::bright}, {"Saturability", &CDataInput::saturation},
        {"Blue", &CDataInput::blue}, {"Green", &CDataInput::green}};
    const QMap<QString, int CDataMatrixOutput::*> outputFields = {
        {"Contrast", &CDataMatrixOutput::contrast}, {"Red", &CDataMatrixOutput::red},
        {"Saturability", &CDataMatrixOutput::saturation}, {"Acutance", &CDataMatrixOutput::sharp}};
    field = output ? &(m_output->*outputFields.value(row)) : &(m_input->*inputFields.value(row));
    *field = start;

    auto dialog = makeDialog(output);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Drains the port selection so only the gesture's bytes are compared below.
    sent();   // the port selection
    auto *sliderBox = child<QSlider>(dialog.get(), QStringLiteral("m_pHSlider") + row);
    auto *spin = child<QSpinBox>(dialog.get(), QStringLiteral("m_pSpinBox") + row);

    switch (gesture) {
    case PageUp:
        QTest::keyClick(sliderBox, Qt::Key_PageUp);
        break;
    case PageDown:
        QTest::keyClick(sliderBox, Qt::Key_PageDown);
        break;
    case Drag: {
        // The handle held down and moved in steps: nothing goes out before
        // the release.
        sliderBox->setSliderDown(true);
        // Steps one at a time toward target, for example 40 to 64 for a target of 65, then sets
        // the target itself. When target equals start the loop does not run, and only the final
        // move to 40 is made.
        for (int v = start; v != target; v += target > start ? 1 : -1) {
            sliderBox->setSliderPosition(v);
            sliderBox->triggerAction(QAbstractSlider::SliderMove);
        }
        sliderBox->setSliderPosition(target);
        sliderBox->triggerAction(QAbstractSlider::SliderMove);
        QCOMPARE(sent(), QByteArray());
        // Letting go of the handle is the release that sends the final value.
        sliderBox->setSliderDown(false);
        break;
    }
    case SpinStepUp:
        // stepUp moves the spin box by one step and the slider follows, as the sharpness row from
        // 0 to 1 shows.
        spin->stepUp();
        break;
    case ArrowKey:
        QTest::keyClick(sliderBox, Qt::Key_Right);
        break;
    }
    // Spin box and slider are compared separately because an arrow key leaves them on different
    // values.
    QCOMPARE(sent(), bytes);
    QCOMPARE(spin->value(), spinBox);
    QCOMPARE(sliderBox->value(), slider);
}

// The volume spin box and slider each send AVolume with their own value and do not follow each
// other. The spin box sends on every change; the slider sends only when its handle is released.
void TestSignalAdjust::volume()
{
    auto dialog = makeDialog(false);
    sent();
    QStringList echoed;
    // Gathers any text sent through si_setMonitorSendCommand while the volume changes, with the
    // dialog as the connection's context; the test expects nothing to be gathered.
    QObject::connect(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, dialog.get(),
                     [&echoed](const QString &text) { echoed << text; });
    auto *spin = child<QSpinBox>(dialog.get(), QStringLiteral("VolumnSpinbox"));
    auto *volumeSlider = child<QSlider>(dialog.get(), QStringLiteral("VolumnSlider"));
    spin->setValue(37);
    QCOMPARE(sent(), QByteArray("AVolume37"));
    QCOMPARE(volumeSlider->value(), 0);   // the two do not follow each other
    volumeSlider->setValue(12);
    QCOMPARE(sent(), QByteArray());       // only a release sends
    volumeSlider->setSliderDown(true);
    // Pressing and releasing the handle without moving it sends the slider's current 12.
    volumeSlider->setSliderDown(false);
    QCOMPARE(sent(), QByteArray("AVolume12"));
    QCOMPARE(spin->value(), 37);
    QCOMPARE(echoed, QStringList());
}

// OK and the title-bar close store all seven values into the record; Escape stores none.
void TestSignalAdjust::closing_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stored");
    QTest::newRow("input OK") << false << "m_pBtnOK" << true;
    QTest::newRow("input title-bar close") << false << "m_pBtnCloseDialog" << true;
    QTest::newRow("input Escape") << false << "Escape" << false;
    QTest::newRow("output OK") << true << "m_pBtnOK" << true;
    QTest::newRow("output title-bar close") << true << "m_pBtnCloseDialog" << true;
    QTest::newRow("output Escape") << true << "Escape" << false;
}

void TestSignalAdjust::closing()
{
    QFETCH(bool, output);
    QFETCH(QString, how);
    QFETCH(bool, stored);
    auto dialog = makeDialog(output);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // A distinct value per row, so a value stored into the wrong field shows in the compare; the
    // row order matches the record order below.
    const QStringList rows = {"Light", "Contrast", "Saturability", "Acutance", "Red", "Green", "Blue"};
    const QList<int> values = {11, 22, 33, 44, 155, 166, 177};
    for (int i = 0; i < rows.size(); ++i)
        child<QSpinBox>(dialog.get(), QStringLiteral("m_pSpinBox") + rows.at(i))->setValue(values.at(i));
    // A slider moved by a key alone was never sent: OK keeps the spin box.
    QTest::keyClick(child<QSlider>(dialog.get(), QStringLiteral("m_pHSliderRed")), Qt::Key_Right);

    if (how == QLatin1String("Escape"))
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        child<QPushButton>(dialog.get(), how)->click();
    // Every way of closing hides the dialog.
    QVERIFY(!dialog->isVisible());

    const QList<int> record = output
        ? QList<int>{m_output->bright, m_output->contrast, m_output->saturation, m_output->sharp,
                     m_output->red, m_output->green, m_output->blue}
        : QList<int>{m_input->bright, m_input->contrast, m_input->saturation, m_input->sharp,
                     m_input->red, m_input->green, m_input->blue};
    // The values a new record holds, expected after Escape.
    const QList<int> factory = {50, 50, 50, 50, 128, 128, 128};
    QCOMPARE(record, stored ? values : factory);
    // Only the side whose record changed is marked modified, and neither side after Escape.
    QCOMPARE(g_pProjectModified->inputsModified, stored && !output);
    QCOMPARE(g_pProjectModified->outputsModified, stored && output);
}

void TestSignalAdjust::openerRunsModally()
{
    QWidget parent;
    ModalAnswerer answerer;
    // The handler gets the dialog that openForPort opens for port 14, sets brightness 61 and
    // clicks OK. The peer then has the port selection and the brightness command in one stream,
    // and the record keeps 61.
    answerer.answerWith([](QWidget *dialog) {
        dialog->findChild<QSpinBox *>(QStringLiteral("m_pSpinBoxLight"))->setValue(61);
        dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnOK"))->click();
    });
    CDlgOutputSignalAdjust::openForPort(kOutputPort, &parent);
    QVERIFY(answerer.answered());
    QCOMPARE(sent(), QByteArray("SetVGAOut14.Bright61."));
    QCOMPARE(m_output->bright, 61);

    // No output with that port: nothing opens, nothing is sent.
    CDlgOutputSignalAdjust::openForPort(99, &parent);
    CDlgSignalAdjust::openForPort(99, &parent);
    QCOMPARE(sent(), QByteArray());
}

// The input dialog opened from the input tree (whose own style sheet must
// not reach it) shows the same skinned title bar as the output dialog
// opened from the main window.
void TestSignalAdjust::inputDialogFromTheTreeWearsTheSkin()
{
    QWidget window;   // the main window's place
    const std::unique_ptr<CTreeWidgetSignal> tree = m_fixture->makeTree();
    tree->setParent(&window);
    // The main window's form gives its input tree this sheet, which reaches
    // every widget below the tree.
    tree->setStyleSheet(QStringLiteral("background-color: #EFF0EA;"));
    // Three fixed points inside the title band of each grabbed dialog.
    const QList<QPoint> samples = {{400, 15}, {600, 5}, {700, 25}};
    const auto titleBand = [&samples](QWidget *dialog) {
        // grab renders the dialog into a pixmap, which is converted to an image to read pixel
        // colours.
        const QImage shot = dialog->grab().toImage();
        QList<QColor> colours;
        for (const QPoint &at : samples)
            colours << shot.pixelColor(at);
        return colours;
    };
    QList<QColor> input;
    QList<QColor> output;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget *dialog) {
        input = titleBand(dialog);
        dialog->close();
    });
    // The input dialog is opened with the styled tree as parent, the output dialog with the plain
    // window.
    CDlgSignalAdjust::openForPort(kInputPort, tree.get());
    QVERIFY(answerer.answered());
    answerer.answerWith([&](QWidget *dialog) {
        output = titleBand(dialog);
        dialog->close();
    });
    CDlgOutputSignalAdjust::openForPort(kOutputPort, &window);
    QVERIFY(answerer.answered());
    // Both title bands must match point for point, and each point must be clearly blue, with its
    // blue above its red by more than 40.
    QCOMPARE(input, output);
    for (const QColor &colour : qAsConst(output))
        QVERIFY2(colour.blue() > colour.red() + 40, qPrintable(colour.name()));   // the blue title image
    // Drains the port selections both openings sent; they are not checked here.
    sent();
}

// Each row names controls that must be enabled and controls that must be disabled for one card
// type; inputs have btnAutoAdjust, outputs m_pBtnAutoConfig. In these rows only inputs enable
// position and size. Input 29 loses auto adjust and 4 loses volume. Output 25 enables the same as
// 18, output 9 only brightness and saturation, and type 5 leaves little on either side.
void TestSignalAdjust::cardTypes_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    const QStringList picture = {"m_pSpinBoxLight", "m_pSpinBoxContrast", "m_pSpinBoxSaturability",
                                 "m_pSpinBoxAcutance"};
    const QStringList colour = {"m_pSpinBoxRed", "m_pSpinBoxGreen", "m_pSpinBoxBlue"};
    const QStringList volume = {"VolumnSpinbox", "VolumnSlider"};
    const QStringList positionAndSize = {"m_pBtnHPosUp", "m_pBtnVPosDown", "m_pBtnPosReset",
                                         "m_pBtnHSizeUp", "m_pBtnVSizeDown"};
    QTest::newRow("input 20: everything")
        << false << 20 << picture + colour + volume + positionAndSize + QStringList{"btnAutoAdjust", "m_pBtnOK"}
        << QStringList();
    QTest::newRow("input 29: everything but auto adjust")
        << false << 29 << picture + colour + volume + positionAndSize + QStringList{"m_pBtnOK"}
        << QStringList{"btnAutoAdjust"};
    QTest::newRow("input 4: no volume")
        << false << 4 << picture + colour + positionAndSize + QStringList{"btnAutoAdjust", "m_pBtnOK"}
        << volume;
    QTest::newRow("input 5: position, size and OK only")
        << false << 5 << positionAndSize + QStringList{"m_pBtnOK"}
        << picture + colour + volume + QStringList{"btnAutoAdjust"};
    QTest::newRow("output 18: picture, colour, volume")
        << true << 18 << picture + colour + volume + QStringList{"m_pBtnOK"}
        << positionAndSize + QStringList{"m_pBtnAutoConfig"};
    QTest::newRow("output 25: only outputs have it")
        << true << 25 << picture + colour + volume + QStringList{"m_pBtnOK"}
        << positionAndSize + QStringList{"m_pBtnAutoConfig"};
    QTest::newRow("output 9: brightness and saturation")
        << true << 9 << QStringList{"m_pSpinBoxLight", "m_pSpinBoxSaturability", "m_pBtnOK"}
        << QStringList{"m_pSpinBoxContrast", "m_pSpinBoxAcutance", "m_pBtnAutoConfig"} + colour + volume
               + positionAndSize;
    QTest::newRow("output 5: OK only")
        << true << 5 << QStringList{"m_pBtnOK"}
        << picture + colour + volume + positionAndSize + QStringList{"m_pBtnAutoConfig"};
}

void TestSignalAdjust::cardTypes()
{
    QFETCH(bool, output);
    QFETCH(int, cardType);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    // The dialog is built for the record registered in init; enableControlsByCardType then applies
    // the row's card type to it. Each static_cast matches the class makeDialog built.
    auto dialog = makeDialog(output);
    if (output)
        static_cast<CDlgOutputSignalAdjust *>(dialog.get())->enableControlsByCardType(cardType);
    else
        static_cast<CDlgSignalAdjust *>(dialog.get())->enableControlsByCardType(cardType);
    for (const QString &name : enabled)
        QVERIFY2(child<QWidget>(dialog.get(), name)->isEnabled(), qPrintable(name));
    for (const QString &name : disabled)
        QVERIFY2(!child<QWidget>(dialog.get(), name)->isEnabled(), qPrintable(name));
}

QTEST_MAIN(TestSignalAdjust)
#include "tst_signaladjust.moc"
