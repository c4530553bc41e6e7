/*
 * Shows and edits the device's scrolling caption for one of five walls, talking to the device only
 * through the global host link. Opening the dialog fills the wall selector and sends a caption
 * query; the device's answers come back as the si_ signals, each wired to the matching sl_ slot.
 * Those slots set the controls while the updating flag is raised. The controls' own slots check
 * that flag, so only an operator's change turns into a send call for the current wall. Each colour
 * channel is a slider and spin box pair that keep each other in step and repaint a preview label.
 */
#include "splice/cdlgsplicecaptionsetting.h"

#include "ui_cdlgsplicecaptionsetting.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"

#include <QEvent>
#include <QShowEvent>

namespace {
namespace cdlgsplicecaptionsetting {

// Walls are numbered 1 to 5; the selector holds them at index wall - 1.
constexpr int kWallCount = 5;
// The device places the caption in steps of 16 lines.
constexpr int kVerticalStep = 16;

// The partner of a colour control follows it; both then show value.
template <typename Partner>
void follow(Partner *partner, int value)
{
    // The check stops the pair's back-and-forth: the slider sets the box, the box's slot finds the
    // slider already at the value and leaves it.
    if (partner->value() != value)
        partner->setValue(value);
}

QString colorStyle(int red, int green, int blue)
{
    // For example colorStyle(255, 0, 0) gives "QLabel{ background-color: rgb(255, 0, 0);}",
    // painting the whole preview label in that colour.
    return QStringLiteral("QLabel{ background-color: rgb(%1, %2, %3);}").arg(red).arg(green).arg(blue);
}

} // namespace cdlgsplicecaptionsetting
} // namespace

CDlgSpliceCaptionSetting::CDlgSpliceCaptionSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgSpliceCaptionSetting)
{
    // The generated widgets must exist before the frameless look is applied to them.
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);

    // Answers are delivered by emitting these signals; with Qt's automatic connection, an emitter
    // running in another thread gets its slot queued into the dialog's thread.
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileOpen, this, &CDlgSpliceCaptionSetting::sl_updateTitileOpen);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileClose, this, &CDlgSpliceCaptionSetting::sl_updateTitileClose);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileBackOpen, this,
            &CDlgSpliceCaptionSetting::sl_updateTitileBackOpen);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileBackClose, this,
            &CDlgSpliceCaptionSetting::sl_updateTitileBackClose);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileBackColor, this,
            &CDlgSpliceCaptionSetting::sl_updateTitileBackColor);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileLeft, this, &CDlgSpliceCaptionSetting::sl_updateTitileLeft);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileRight, this, &CDlgSpliceCaptionSetting::sl_updateTitileRight);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileWide, this, &CDlgSpliceCaptionSetting::sl_updateTitileWide);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileColor, this, &CDlgSpliceCaptionSetting::sl_updateTitileColor);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitileSpeed, this, &CDlgSpliceCaptionSetting::sl_updateTitileSpeed);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitilePosH, this, &CDlgSpliceCaptionSetting::sl_updateTitilePosH);
    connect(this, &CDlgSpliceCaptionSetting::si_updateTitilePosV, this, &CDlgSpliceCaptionSetting::sl_updateTitilePosV);

    // The caption is shown, not edited, in this version.
    ui->labScreenWall->setEnabled(false);
    ui->comboBoxScreenWall->setEnabled(false);
    ui->groupCaptionSwitch->setEnabled(false);
}

CDlgSpliceCaptionSetting::~CDlgSpliceCaptionSetting()
{
    delete ui;
}

void CDlgSpliceCaptionSetting::initWallComboBox()
{
    // Clearing and refilling the selector emits currentIndexChanged (-1, then 0); the raised flag
    // keeps that slot from switching walls and querying for each item.
    m_bUpdating = true;
    ui->comboBoxScreenWall->clear();
    for (int wall = 1; wall <= cdlgsplicecaptionsetting::kWallCount; ++wall)
        ui->comboBoxScreenWall->addItem(g_pWidget ? g_pWidget->getScreenWallName(wall)
                                                  : QString::number(wall));
    // A missing application status, or a current wall outside 1 to 5 (say 7), falls back to wall
    // 1.
    const int wall = g_pAppStatus ? g_pAppStatus->currentWall : 1;
    m_nCurrentWall = wall >= 1 && wall <= cdlgsplicecaptionsetting::kWallCount ? wall : 1;
    ui->comboBoxScreenWall->setCurrentIndex(m_nCurrentWall - 1);
    m_bUpdating = false;
    // The query is sent once, after the selector is settled, and only for the chosen wall.
    if (g_pBaseHost)
        g_pBaseHost->sendQueryTitle(m_nCurrentWall);
}

void CDlgSpliceCaptionSetting::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // dialog; they neither refill the selector nor query again.
    if (!event->spontaneous())
        initWallComboBox();
    CFramelessDialog::showEvent(event);
}

// ---- Device answers ---------------------------------------------------------------

template <typename Set>
void CDlgSpliceCaptionSetting::fromDevice(Set set)
{
    // This only works because the control's slots run synchronously inside set, which holds for
    // signals emitted in the dialog's own thread.
    m_bUpdating = true;
    set();
    m_bUpdating = false;
}

void CDlgSpliceCaptionSetting::sl_updateTitileOpen()
{
    // setChecked on the checkable group box emits toggled; the group's slot sees the flag and
    // sends nothing.
    fromDevice([this] { ui->groupCaptionSwitch->setChecked(true); });
}

void CDlgSpliceCaptionSetting::sl_updateTitileClose()
{
    fromDevice([this] { ui->groupCaptionSwitch->setChecked(false); });
}

void CDlgSpliceCaptionSetting::sl_updateTitileBackOpen()
{
    fromDevice([this] { ui->groupBackgroundSwitch->setChecked(true); });
}

void CDlgSpliceCaptionSetting::sl_updateTitileBackClose()
{
    fromDevice([this] { ui->groupBackgroundSwitch->setChecked(false); });
}

void CDlgSpliceCaptionSetting::sl_updateTitileBackColor(int red, int green, int blue)
{
    fromDevice([=] {
        // Each setValue runs the spin box slot, which moves the slider and repaints the preview,
        // so the preview passes through mixed colours until all three channels are set.
        ui->spinBoxBackgroundR->setValue(red);
        ui->spinBoxBackgroundG->setValue(green);
        ui->spinBoxBackgroundB->setValue(blue);
    });
}

void CDlgSpliceCaptionSetting::sl_updateTitileLeft()
{
    fromDevice([this] { ui->radioBtnLeft->setChecked(true); });
}

void CDlgSpliceCaptionSetting::sl_updateTitileRight()
{
    fromDevice([this] { ui->radioBtnRight->setChecked(true); });
}

void CDlgSpliceCaptionSetting::sl_updateTitileWide(int) {}

void CDlgSpliceCaptionSetting::sl_updateTitileColor(int red, int green, int blue)
{
    fromDevice([=] {
        ui->spinBoxCaptionColorR->setValue(red);
        ui->spinBoxCaptionColorG->setValue(green);
        ui->spinBoxCaptionColorB->setValue(blue);
    });
}

void CDlgSpliceCaptionSetting::sl_updateTitileSpeed(int speed)
{
    fromDevice([=] { ui->spinBoxMoveSpeed->setValue(speed); });
}

void CDlgSpliceCaptionSetting::sl_updateTitilePosH(int posh)
{
    fromDevice([=] { ui->spinBoxHorizital->setValue(posh); });
}

void CDlgSpliceCaptionSetting::sl_updateTitilePosV(int posv)
{
    fromDevice([=] { ui->spinBoxVertical->setValue(posv); });
}

// ---- Controls ---------------------------------------------------------------------

void CDlgSpliceCaptionSetting::on_groupCaptionSwitch_toggled(bool checked)
{
    // Both switches do nothing without a host link; the same null check guards every send below.
    if (m_bUpdating || !g_pBaseHost)
        return;
    if (checked)
        g_pBaseHost->sendTitleOpen(m_nCurrentWall);
    else
        g_pBaseHost->sendTitleClose(m_nCurrentWall);
}

void CDlgSpliceCaptionSetting::on_groupBackgroundSwitch_toggled(bool checked)
{
    if (m_bUpdating || !g_pBaseHost)
        return;
    if (checked)
        g_pBaseHost->sendTitleBackOpen(m_nCurrentWall);
    else
        g_pBaseHost->sendTitleBackClose(m_nCurrentWall);
}

// Each control of a pair applies the colour, so one change sends it twice.
void CDlgSpliceCaptionSetting::on_sliderBackgroundR_valueChanged(int value)
{
    // The box is set first because applyBackgroundColor reads the boxes. The box's own slot
    // already applies and sends, so this second apply repeats the same colour.
    cdlgsplicecaptionsetting::follow(ui->spinBoxBackgroundR, value);
    applyBackgroundColor();
}

void CDlgSpliceCaptionSetting::on_spinBoxBackgroundR_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->sliderBackgroundR, value);
    applyBackgroundColor();
}

void CDlgSpliceCaptionSetting::on_sliderBackgroundG_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->spinBoxBackgroundG, value);
    applyBackgroundColor();
}

void CDlgSpliceCaptionSetting::on_spinBoxBackgroundG_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->sliderBackgroundG, value);
    applyBackgroundColor();
}

void CDlgSpliceCaptionSetting::on_sliderBackgroundB_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->spinBoxBackgroundB, value);
    applyBackgroundColor();
}

void CDlgSpliceCaptionSetting::on_spinBoxBackgroundB_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->sliderBackgroundB, value);
    applyBackgroundColor();
}

void CDlgSpliceCaptionSetting::on_sliderCaptionColorR_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->spinBoxCaptionColorR, value);
    applyCaptionColor();
}

void CDlgSpliceCaptionSetting::on_spinBoxCaptionColorR_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->sliderCaptionColorR, value);
    applyCaptionColor();
}

void CDlgSpliceCaptionSetting::on_sliderCaptionColorG_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->spinBoxCaptionColorG, value);
    applyCaptionColor();
}

void CDlgSpliceCaptionSetting::on_spinBoxCaptionColorG_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->sliderCaptionColorG, value);
    applyCaptionColor();
}

void CDlgSpliceCaptionSetting::on_sliderCaptionColorB_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->spinBoxCaptionColorB, value);
    applyCaptionColor();
}

void CDlgSpliceCaptionSetting::on_spinBoxCaptionColorB_valueChanged(int value)
{
    cdlgsplicecaptionsetting::follow(ui->sliderCaptionColorB, value);
    applyCaptionColor();
}

void CDlgSpliceCaptionSetting::applyBackgroundColor()
{
    // The spin boxes, not the sliders, are the values used for both the preview and the command.
    const int red = ui->spinBoxBackgroundR->value();
    const int green = ui->spinBoxBackgroundG->value();
    const int blue = ui->spinBoxBackgroundB->value();
    ui->labPreviewBackground->setStyleSheet(cdlgsplicecaptionsetting::colorStyle(red, green, blue));
    // The preview follows device answers too; only the command is held back while the flag is up.
    if (!m_bUpdating && g_pBaseHost)
        g_pBaseHost->sendSetTitleBackColor(m_nCurrentWall, red, green, blue);
}

void CDlgSpliceCaptionSetting::applyCaptionColor()
{
    const int red = ui->spinBoxCaptionColorR->value();
    const int green = ui->spinBoxCaptionColorG->value();
    const int blue = ui->spinBoxCaptionColorB->value();
    ui->labPreviewCaptionColor->setStyleSheet(cdlgsplicecaptionsetting::colorStyle(red, green, blue));
    if (!m_bUpdating && g_pBaseHost)
        g_pBaseHost->sendSetTitleColor(m_nCurrentWall, red, green, blue);
}

void CDlgSpliceCaptionSetting::on_radioBtnLeft_clicked()
{
    // clicked is emitted only by user interaction, not by setChecked, so the device's left and
    // right answers never reach this slot.
    if (!m_bUpdating && g_pBaseHost)
        g_pBaseHost->sendTitleLeft(m_nCurrentWall);
}

void CDlgSpliceCaptionSetting::on_radioBtnRight_clicked()
{
    if (!m_bUpdating && g_pBaseHost)
        g_pBaseHost->sendTitleRight(m_nCurrentWall);
}

void CDlgSpliceCaptionSetting::on_spinBoxMoveSpeed_valueChanged(int value)
{
    if (!m_bUpdating && g_pBaseHost)
        g_pBaseHost->sendSetTitleSpeed(m_nCurrentWall, value);
}

void CDlgSpliceCaptionSetting::on_spinBoxHorizital_valueChanged(int value)
{
    if (!m_bUpdating && g_pBaseHost)
        g_pBaseHost->sendSetTitlePosH(m_nCurrentWall, value);
}

// A value between two steps goes to the nearer step (8 rounds up); the
// box's own change with that step sends it.
void CDlgSpliceCaptionSetting::on_spinBoxVertical_valueChanged(int value)
{
    // Example: 37 leaves a rest of 5, below 8, so the box goes to 32; 40 leaves 8 and goes to 48.
    const int rest = value % cdlgsplicecaptionsetting::kVerticalStep;
    if (rest != 0) {
        // setValue re-enters this slot with the stepped value, which then passes the rest check
        // and is sent. A device answer off the step is snapped the same way but not sent, because
        // the flag is still up during that nested call.
        ui->spinBoxVertical->setValue(rest < cdlgsplicecaptionsetting::kVerticalStep / 2 ? value - rest : value - rest + cdlgsplicecaptionsetting::kVerticalStep);
        return;
    }
    if (!m_bUpdating && g_pBaseHost)
        g_pBaseHost->sendSetTitlePosV(m_nCurrentWall, value);
}

void CDlgSpliceCaptionSetting::on_comboBoxScreenWall_currentIndexChanged(int index)
{
    // Index -1 arrives when the selector is cleared; the flag also covers the refill in
    // initWallComboBox.
    if (m_bUpdating || index < 0 || index >= cdlgsplicecaptionsetting::kWallCount)
        return;
    // From here on every command goes to the new wall, and its query refreshes the controls with
    // that wall's settings.
    m_nCurrentWall = index + 1;
    if (g_pBaseHost)
        g_pBaseHost->sendQueryTitle(m_nCurrentWall);
}

void CDlgSpliceCaptionSetting::changeEvent(QEvent *event)
{
    // Only language changes are handled here; every other event goes to the base class unchanged.
    if (event->type() != QEvent::LanguageChange) {
        CFramelessDialog::changeEvent(event);
        return;
    }
    // Only these fixed texts are renewed; the selector keeps the wall names it was filled with.
    ui->label->setText(tr("Splice caption setting"));
    ui->labScreenWall->setText(tr("Current Screen"));
    ui->groupCaptionSwitch->setTitle(tr("Caption switch"));
    ui->groupBackgroundSwitch->setTitle(tr("Background color switch"));
    ui->groupBoxMove->setTitle(tr("Move"));
    ui->radioBtnLeft->setText(tr("Move left"));
    ui->radioBtnRight->setText(tr("Move right"));
    ui->labMoveSpeed->setText(tr("Move speed:"));
    ui->groupBoxTitleColor->setTitle(tr("Caption color"));
    ui->groupBoxPosition->setTitle(tr("Position"));
    ui->labHorizontal->setText(tr("Horizontal:"));
    ui->labVertical->setText(tr("Vertical:"));
}
