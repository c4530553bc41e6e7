#include "inputs/csignaladjustbase.h"

#include "link/cbasehost.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace {
namespace csignaladjustbase {

// A page step of a row's slider moves its value by this much.
constexpr int kPageStep = 10;

// The command of each row, in row order: "Bright%1." ... "Blue%1.".
void (CBaseHost::*const kRowSenders[CSignalAdjustBase::RowCount])(uint) = {
    &CBaseHost::sendSetBright, &CBaseHost::sendSetContrast, &CBaseHost::sendSetSaturation,
    &CBaseHost::sendSetSharp,  &CBaseHost::sendSetRed,      &CBaseHost::sendSetGreen,
    &CBaseHost::sendSetBlue,
};

template <typename... Args>
void send(void (CBaseHost::*sender)(Args...), Args... args)
{
    if (g_pBaseHost)
        (g_pBaseHost->*sender)(args...);
}

} // namespace csignaladjustbase
} // namespace

CSignalAdjustBase::CSignalAdjustBase(QWidget *parent) : CFramelessDialog(parent) {}

void CSignalAdjustBase::setControls(const Controls &controls)
{
    m_controls = controls;
    applyFramelessWindow(windowFlags());
    applyDialogLook(controls.background, controls.titleFrame, nullptr);
    applyCloseButtonLook(controls.closeButton);
    applyButtonLook(controls.buttons);
    controls.background->setStyleSheet(
        controls.background->styleSheet()
        + QStringLiteral("QWidget{color: rgb(3, 67, 115);} QWidget:disabled{color: #909090;}"));
    // Closing from the title bar keeps the values like OK.
    connect(controls.closeButton, &QAbstractButton::clicked, this, &CSignalAdjustBase::on_m_pBtnOK_clicked);
}

void CSignalAdjustBase::loadRecord(const RecordValues &fields, const QString &title)
{
    m_record = fields;
    m_controls.title->setText(title);
    for (size_t row = 0; row < RowCount; ++row) {
        m_values[row] = *fields[row];
        const QSignalBlocker quiet(m_controls.spinBoxes[row]);
        m_controls.spinBoxes[row]->setValue(m_values[row]);
    }
    for (size_t row = 0; row < RowCount; ++row)
        m_controls.sliders[row]->setValue(m_values[row]);
    // Loading sent nothing; from here every change of a row is the
    // operator's, also the first one of a row loaded as 0.
    m_armed.fill(true);
}

void CSignalAdjustBase::sendRow(Row row, int value)
{
    csignaladjustbase::send(csignaladjustbase::kRowSenders[row], uint(value));
}

void CSignalAdjustBase::spinBoxChanged(Row row, int value)
{
    bool &armed = m_armed[size_t(row)];
    if (!armed) {
        armed = true;
        return;
    }
    sendRow(row, value);
    // Nothing listens to the sliders' value: this sends nothing more.
    m_controls.sliders[size_t(row)]->setValue(value);
}

void CSignalAdjustBase::sliderReleased(Row row)
{
    m_armed[size_t(row)] = true;
    m_controls.spinBoxes[size_t(row)]->setValue(m_controls.sliders[size_t(row)]->value());
}

void CSignalAdjustBase::sliderAction(Row row, int action)
{
    m_armed[size_t(row)] = true;
    // Runs before the slider applies its own step of 1; the spin box then
    // sets the slider to the clamped value, where it stays.
    const int current = m_controls.sliders[size_t(row)]->value();
    if (action == QAbstractSlider::SliderPageStepAdd)
        m_controls.spinBoxes[size_t(row)]->setValue(current + csignaladjustbase::kPageStep);
    else if (action == QAbstractSlider::SliderPageStepSub)
        m_controls.spinBoxes[size_t(row)]->setValue(current - csignaladjustbase::kPageStep);
}

void CSignalAdjustBase::on_m_pBtnHPosUp_clicked() { csignaladjustbase::send(&CBaseHost::sendHPosUp); }
void CSignalAdjustBase::on_m_pBtnHPosDown_clicked() { csignaladjustbase::send(&CBaseHost::sendHPosDown); }
void CSignalAdjustBase::on_m_pBtnVPosUp_clicked() { csignaladjustbase::send(&CBaseHost::sendVPosUp); }
void CSignalAdjustBase::on_m_pBtnVPosDown_clicked() { csignaladjustbase::send(&CBaseHost::sendVPosDown); }
void CSignalAdjustBase::on_m_pBtnPosReset_clicked() { csignaladjustbase::send(&CBaseHost::sendPosReset); }
void CSignalAdjustBase::on_m_pBtnHSizeUp_clicked() { csignaladjustbase::send(&CBaseHost::sendHSizeUp); }
void CSignalAdjustBase::on_m_pBtnHSizeDown_clicked() { csignaladjustbase::send(&CBaseHost::sendHSizeDown); }
void CSignalAdjustBase::on_m_pBtnVSizeUp_clicked() { csignaladjustbase::send(&CBaseHost::sendVSizeUp); }
void CSignalAdjustBase::on_m_pBtnVSizeDown_clicked() { csignaladjustbase::send(&CBaseHost::sendVSizeDown); }
void CSignalAdjustBase::sendAutoConfig() { csignaladjustbase::send(&CBaseHost::sendAutoConfig); }

void CSignalAdjustBase::sendVolume(int volume)
{
    // Free text: no closing full stop, no echo in the command monitor.
    if (g_pBaseHost)
        g_pBaseHost->sendString(QStringLiteral("AVolume%1").arg(volume));
}

void CSignalAdjustBase::on_VolumnSlider_sliderReleased()
{
    sendVolume(m_controls.volumeSlider->value());
}

void CSignalAdjustBase::on_VolumnSpinbox_valueChanged(int volunme)
{
    sendVolume(volunme);
}

void CSignalAdjustBase::on_m_pBtnOK_clicked()
{
    if (m_record[0]) {
        for (size_t row = 0; row < RowCount; ++row) {
            // The text shown, not the slider: a slider moved by keys alone
            // was never sent. A text that is no number stores 0.
            m_values[row] = m_controls.spinBoxes[row]->cleanText().toInt();
            *m_record[row] = m_values[row];
        }
        markModified();
    }
    accept();
}
