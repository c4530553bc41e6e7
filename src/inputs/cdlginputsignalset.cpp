/*
 * Edits the device's character overlay: colour, position, size and the shown switch. Values reach
 * the spin boxes from three places: the project's stored row through loadFromDB, the device's
 * answers forwarded from CCodecNotifier through the dialog's own si_Init signals, and the colour
 * board. Nothing goes to the device until a Set button, OK or the switch is used. Every closeEvent
 * writes the spin boxes and the switch back to the project through CCharSettingStore.
 */
#include "inputs/cdlginputsignalset.h"

#include "app/globals.h"
#include "inputs/ccharsettingstore.h"
#include "link/cbasehost.h"
#include "mainwindow/cdlgcolorboard.h"
#include "protocol/ccodecnotifier.h"
#include "ui_cdlginputsignalset.h"

#include <QCloseEvent>
#include <QDebug>
#include <QEvent>

namespace {
namespace cdlginputsignalset {
// The ranges the device's answers must lie in.
constexpr int kChannelMax = 255;
// These are the position and size limits the device's answers are checked against; kSizeMin is
// also the default size that resetToDefaults uses.
constexpr int kPosXMax = 1920;
constexpr int kPosYMax = 1200;
constexpr int kSizeMin = 16;
constexpr int kSizeMax = 256;

// Both ends are included: 255 passes for a colour channel, and 256 is refused.
bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}
} // namespace cdlginputsignalset
} // namespace

CDlgInputSignalSet::CDlgInputSignalSet(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgInputSignalSet)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    // The close button closes (and so stores), like "Close".
    applyDialogLook(ui->widget, ui->frame, ui->m_pBtnCloseDialog);
    applyButtonLook({ui->m_pBtnSetRGB, ui->m_pBtnSetPos, ui->m_pBtnSetSize, ui->m_pBtnOK, ui->m_pBtnCancel});
    keepFromDragging({ui->m_pBtnColor});
    ui->widget->setStyleSheet(ui->widget->styleSheet()
                              + QStringLiteral("QWidget{color: rgb(3, 67, 115);}"));
    // Starts the swatch black, matching the colour that resetToDefaults sets.
    paintSwatch(0, 0, 0);

    // Each si_Init signal is wired to its matching sl_Init slot, so every value emitted on this
    // dialog passes the same range checks.
    connect(this, &CDlgInputSignalSet::si_InitRGB, this, &CDlgInputSignalSet::sl_InitRGB);
    connect(this, &CDlgInputSignalSet::si_InitPosition, this, &CDlgInputSignalSet::sl_InitPosition);
    connect(this, &CDlgInputSignalSet::si_InitSize, this, &CDlgInputSignalSet::sl_InitSize);
    connect(this, &CDlgInputSignalSet::si_InitIsShow, this, &CDlgInputSignalSet::sl_InitIsShow);
    // The device's answers are matched on the reply-analysis thread; the
    // notifier hands them over to this dialog's signals on the GUI thread.
    CCodecNotifier *codec = CCodecNotifier::instance();
    // These are signal-to-signal connections: the notifier's emissions are re-emitted by this
    // dialog. si_InitIsShow gets no notifier connection here.
    connect(codec, &CCodecNotifier::si_InitRGB, this, &CDlgInputSignalSet::si_InitRGB);
    connect(codec, &CCodecNotifier::si_InitPosition, this, &CDlgInputSignalSet::si_InitPosition);
    connect(codec, &CCodecNotifier::si_InitSize, this, &CDlgInputSignalSet::si_InitSize);
    // qOverload selects the clicked overload that carries the switch state, which becomes the show
    // or hide command.
    connect(ui->m_pBtnShow, qOverload<bool>(&CBtnSlideSwitch::clicked), this,
            &CDlgInputSignalSet::sl_BtnSlideSwitchClicked);
}

CDlgInputSignalSet::~CDlgInputSignalSet()
{
    delete ui;
}

// ---- Stored row and device values ---------------------------------------------------

void CDlgInputSignalSet::loadFromDB()
{
    CharSettingRecord record;
    // On failure the fields keep what they showed before.
    if (!CCharSettingStore::load(g_strProjectFile, record))
        return;
    // Width goes to spinBoxH and height to spinBoxV; storeToDB reads them back the same way.
    ui->spinBoxR->setValue(record.color.red());
    ui->spinBoxG->setValue(record.color.green());
    ui->spinBoxB->setValue(record.color.blue());
    ui->spinBoxX->setValue(record.posX);
    ui->spinBoxY->setValue(record.posY);
    ui->spinBoxH->setValue(record.width);
    ui->spinBoxV->setValue(record.height);
    // Emits nothing: loading sends no show or hide command.
    ui->m_pBtnShow->setToggle(record.shown);
}

void CDlgInputSignalSet::storeToDB()
{
    CharSettingRecord record;
    record.color = QColor(ui->spinBoxR->value(), ui->spinBoxG->value(), ui->spinBoxB->value());
    record.posX = ui->spinBoxX->value();
    record.posY = ui->spinBoxY->value();
    record.width = ui->spinBoxH->value();
    record.height = ui->spinBoxV->value();
    record.shown = ui->m_pBtnShow->isToggled();
    // A failed save is only logged; the close goes on regardless.
    if (!CCharSettingStore::save(g_strProjectFile, record))
        qWarning() << "CDlgInputSignalSet: the overlay settings could not be stored in" << g_strProjectFile;
}

void CDlgInputSignalSet::queryDeviceSettings()
{
    if (!g_pBaseHost)
        return;
    // No show-state query is sent, which matches sl_InitIsShow ignoring its argument.
    g_pBaseHost->sendQueryColor();
    g_pBaseHost->sendQueryCharPos();
    g_pBaseHost->sendQueryCharSize();
}

void CDlgInputSignalSet::resetToDefaults()
{
    ui->spinBoxR->setValue(0);
    ui->spinBoxG->setValue(0);
    ui->spinBoxB->setValue(0);
    paintSwatch(0, 0, 0);
    ui->spinBoxX->setValue(0);
    ui->spinBoxY->setValue(0);
    ui->spinBoxH->setValue(cdlginputsignalset::kSizeMin);
    ui->spinBoxV->setValue(cdlginputsignalset::kSizeMin);
}

void CDlgInputSignalSet::sl_InitRGB(int nR, int nG, int nB)
{
    // All three channels are checked before any is set, so (10, 300, 0) changes nothing rather
    // than only red and green.
    if (!cdlginputsignalset::inRange(nR, 0, cdlginputsignalset::kChannelMax) || !cdlginputsignalset::inRange(nG, 0, cdlginputsignalset::kChannelMax) || !cdlginputsignalset::inRange(nB, 0, cdlginputsignalset::kChannelMax))
        return;
    ui->spinBoxR->setValue(nR);
    ui->spinBoxG->setValue(nG);
    ui->spinBoxB->setValue(nB);
}

void CDlgInputSignalSet::sl_InitPosition(int nX, int nY)
{
    if (!cdlginputsignalset::inRange(nX, 0, cdlginputsignalset::kPosXMax) || !cdlginputsignalset::inRange(nY, 0, cdlginputsignalset::kPosYMax))
        return;
    // The fields hold the values to their own range.
    ui->spinBoxX->setValue(nX);
    ui->spinBoxY->setValue(nY);
}

void CDlgInputSignalSet::sl_InitSize(int nWidth, int nHeight)
{
    // For example, an answer of (8, 32) is dropped whole because 8 is below kSizeMin.
    if (!cdlginputsignalset::inRange(nWidth, cdlginputsignalset::kSizeMin, cdlginputsignalset::kSizeMax) || !cdlginputsignalset::inRange(nHeight, cdlginputsignalset::kSizeMin, cdlginputsignalset::kSizeMax))
        return;
    ui->spinBoxH->setValue(nWidth);
    ui->spinBoxV->setValue(nHeight);
}

void CDlgInputSignalSet::sl_InitIsShow(bool flag)
{
    // The device is never asked: the switch shows the stored state.
    Q_UNUSED(flag)
}

void CDlgInputSignalSet::sl_BtnSlideSwitchClicked(bool flag)
{
    if (g_pBaseHost)
        g_pBaseHost->sendCharOpenClose(flag);
}

// ---- Colour ----------------------------------------------------------------------

void CDlgInputSignalSet::paintSwatch(int red, int green, int blue)
{
    ui->m_pBtnColor->setStyleSheet(tr("background-color: rgb(%1,%2,%3)").arg(red).arg(green).arg(blue));
}

void CDlgInputSignalSet::on_horizontalSliderR_valueChanged(int value)
{
    // The moved channel is taken from the slider value, and the other two from their spin boxes.
    paintSwatch(value, ui->spinBoxG->value(), ui->spinBoxB->value());
}

void CDlgInputSignalSet::on_horizontalSliderG_valueChanged(int value)
{
    paintSwatch(ui->spinBoxR->value(), value, ui->spinBoxB->value());
}

void CDlgInputSignalSet::on_horizontalSliderB_valueChanged(int value)
{
    paintSwatch(ui->spinBoxR->value(), ui->spinBoxG->value(), value);
}

void CDlgInputSignalSet::on_m_pBtnColor_clicked()
{
    CDlgColorBoard board(this);
    board.setColor(ui->spinBoxR->value(), ui->spinBoxG->value(), ui->spinBoxB->value());
    // A cancelled board leaves the colour as it was.
    if (board.exec() != QDialog::Accepted)
        return;
    int red = 0;
    int green = 0;
    int blue = 0;
    board.getColor(red, green, blue);
    // Goes through sl_InitRGB, so the picked colour faces the same range check; nothing is sent
    // until Set or OK.
    sl_InitRGB(red, green, blue);
}

// ---- Sending and closing ------------------------------------------------------------

void CDlgInputSignalSet::on_m_pBtnSetRGB_clicked()
{
    if (g_pBaseHost)
        g_pBaseHost->sendSetColor(ui->spinBoxR->value(), ui->spinBoxG->value(), ui->spinBoxB->value());
}

void CDlgInputSignalSet::on_m_pBtnSetPos_clicked()
{
    if (g_pBaseHost)
        g_pBaseHost->sendSetCharPos(ui->spinBoxX->value(), ui->spinBoxY->value());
}

void CDlgInputSignalSet::on_m_pBtnSetSize_clicked()
{
    if (g_pBaseHost)
        g_pBaseHost->sendSetCharSize(ui->spinBoxH->value(), ui->spinBoxV->value());
}

void CDlgInputSignalSet::on_m_pBtnOK_clicked()
{
    // Sends colour, then position, then size, and each step silently skips when there is no host;
    // close() then stores the values.
    on_m_pBtnSetRGB_clicked();
    on_m_pBtnSetPos_clicked();
    on_m_pBtnSetSize_clicked();
    close();
}

void CDlgInputSignalSet::on_m_pBtnCancel_clicked()
{
    close();
}

void CDlgInputSignalSet::closeEvent(QCloseEvent *event)
{
    // Every close stores what the dialog shows (Escape rejects without a close).
    storeToDB();
    CFramelessDialog::closeEvent(event);
}

void CDlgInputSignalSet::changeEvent(QEvent *event)
{
    // Only the texts set here are retranslated, and the event is passed to the base class in every
    // case.
    if (event->type() == QEvent::LanguageChange) {
        ui->lblTitle->setText(tr("Input signal charactor setting"));
        ui->groupBox->setTitle(tr("Charactor color setting"));
        ui->groupBox_2->setTitle(tr("Charactor size"));
        ui->groupBox_3->setTitle(tr("Charactor position"));
        ui->groupBox_4->setTitle(tr("Display status"));
        ui->m_pBtnSetRGB->setText(tr("Set"));
        ui->m_pBtnSetPos->setText(tr("Set"));
        ui->m_pBtnSetSize->setText(tr("Set"));
        ui->labWidth->setText(tr("Width:"));
        ui->labHeight->setText(tr("Height:"));
        ui->labStatus->setText(tr("Status"));
        ui->m_pBtnOK->setText(tr("Ok"));
        ui->m_pBtnCancel->setText(tr("Close"));
    }
    CFramelessDialog::changeEvent(event);
}
