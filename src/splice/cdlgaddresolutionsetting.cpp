/*
 * Fits a full video timing to the active width and height that the operator types. Each change to
 * an active field first clamps it. deriveTiming then takes the first searched standard mode that
 * is at least that large, shows its totals and clock, and shrinks its blanking with fitBlanking so
 * that the totals stay the same. An incoming wall resolution fills the fields through the same
 * handlers, and for an exact standard mode it replaces the fitted porches with that mode's own.
 * Only the two active texts leave the dialog.
 */
#include "splice/cdlgaddresolutionsetting.h"

#include "ui_cdlgaddresolutionsetting.h"

#include "splice/cdlgaddresolutionsetting_modes.h"

namespace {
namespace cdlgaddresolutionsetting {

// A field's value: a whole decimal number with its sign, anything else 0.
int fieldValue(const QLineEdit *edit)
{
    // toInt gives 0 for an empty or non-numeric text, so such a field counts as a size of 0.
    return edit->text().toInt();
}

// Front porch and sync grow in proportion to their share of the blanking;
// the back porch takes what is left of the standard total.
struct Blanking
{
    int front;
    int sync;
    int back;
};

// Example with the 1024-wide mode (24, 136, 160, total 1344) and 1000 typed: freed 24, blanking
// 320, front 24+576/320=25, sync 136+3264/320=146, back 1344-1000-25-146=173.
Blanking fitBlanking(int standardActive, int active, int front, int sync, int back, int total)
{
    const int freed = standardActive - active;
    const int blanking = front + sync + back;   // positive in every standard mode
    Blanking fitted;
    fitted.front = front + (front * freed) / blanking;
    fitted.sync = sync + (freed * sync) / blanking;
    // The back porch takes up whatever integer division cut off, so active plus blanking still
    // equals the standard total.
    fitted.back = total - active - fitted.front - fitted.sync;
    return fitted;
}

} // namespace cdlgaddresolutionsetting
} // namespace

CDlgAddResolutionSetting::CDlgAddResolutionSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgAddResolutionSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widgetBackground, ui->frameTitle, ui->btnCloseDialog);
    applyButtonLook({ui->btnOK, ui->btnCancel});
    const QString rate = QStringLiteral("60Hz");
    ui->edtHorizontalRefreshRate->setText(rate);
    ui->edtVerticalRefreshRate->setText(rate);
    // Holds only the searched modes, in table order, so the first fit is the earliest table row
    // that holds the size.
    m_searchList = StandardModes::resolutionTexts();
}

CDlgAddResolutionSetting::~CDlgAddResolutionSetting()
{
    delete ui;
}

void CDlgAddResolutionSetting::button_pressed()
{
    stopDrag();
}

void CDlgAddResolutionSetting::on_edtActiveHorizontalPixel_textChanged(const QString &)
{
    activeFieldChanged(true);
}

void CDlgAddResolutionSetting::on_edtActiveVerticalPixel_textChanged(const QString &)
{
    activeFieldChanged(false);
}

void CDlgAddResolutionSetting::activeFieldChanged(bool horizontal)
{
    QLineEdit *field = horizontal ? ui->edtActiveHorizontalPixel : ui->edtActiveVerticalPixel;
    // "Yes" follows the field that changed last.
    ui->btnOK->setEnabled(!field->text().isEmpty());
    const int limit = horizontal ? kMaxWidth : kMaxHeight;
    if (cdlgaddresolutionsetting::fieldValue(field) > limit)
        field->setText(QString::number(limit));   // runs this handler again with the limit
    // Both fields are read again, not only the one that changed, because the timing depends on
    // both.
    deriveTiming(cdlgaddresolutionsetting::fieldValue(ui->edtActiveHorizontalPixel), cdlgaddresolutionsetting::fieldValue(ui->edtActiveVerticalPixel));
}

void CDlgAddResolutionSetting::deriveTiming(int width, int height)
{
    const StandardTiming *mode = nullptr;
    for (const QString &entry : qAsConst(m_searchList)) {
        const QStringList parts = entry.split(QLatin1Char('*'));
        const int w = parts.value(0).toInt();
        const int h = parts.value(1).toInt();
        // A size of 1100*700 skips 800*600 and 1024*768 and stops at 1280*720.
        if (w >= width && h >= height) {
            mode = StandardModes::find(w, h);
            break;
        }
    }
    if (!mode)
        return;
    // This is shown first for the totals and clock; the fitted porches below overwrite its
    // porches.
    showTiming(*mode, mode->clockOnEdit);

    const cdlgaddresolutionsetting::Blanking hor = cdlgaddresolutionsetting::fitBlanking(mode->width, width, mode->hFrontPorch, mode->hSync,
                                     mode->hBackPorch, mode->hTotal);
    ui->edtHorizontalFronPorch->setText(QString::number(hor.front));
    ui->edtHorizontalSyncWidth->setText(QString::number(hor.sync));
    ui->edtHorizontalBehindPorch->setText(QString::number(hor.back));

    const cdlgaddresolutionsetting::Blanking ver = cdlgaddresolutionsetting::fitBlanking(mode->height, height, mode->vFrontPorch, mode->vSync,
                                     mode->vBackPorch, mode->vTotal);
    ui->edtVerticalFronPorch->setText(QString::number(ver.front));
    ui->edtVerticalSyncWidth->setText(QString::number(ver.sync));
    ui->edtVerticalBehindPorch->setText(QString::number(ver.back));
}

void CDlgAddResolutionSetting::showTiming(const StandardTiming &timing, const char *clock)
{
    ui->edtHorizontalFronPorch->setText(QString::number(timing.hFrontPorch));
    ui->edtHorizontalSyncWidth->setText(QString::number(timing.hSync));
    ui->edtHorizontalBehindPorch->setText(QString::number(timing.hBackPorch));
    ui->edtHorizontalCount->setText(QString::number(timing.hTotal));
    ui->edtPixelClock->setText(QString::fromLatin1(clock));
    ui->edtVerticalFronPorch->setText(QString::number(timing.vFrontPorch));
    ui->edtVerticalSyncWidth->setText(QString::number(timing.vSync));
    ui->edtVerticalBehindPorch->setText(QString::number(timing.vBackPorch));
    ui->edtVerticalCount->setText(QString::number(timing.vTotal));
}

void CDlgAddResolutionSetting::receiverCurrentResolutionData(QString strWidth, QString strHeight)
{
    ui->edtActiveHorizontalPixel->setText(strWidth);
    ui->edtActiveVerticalPixel->setText(strHeight);
    // Only an exact mode text counts: "1024" and "600" keep the fitted timing.
    for (int i = 0; i < StandardModes::timingCount(); ++i) {
        const StandardTiming &mode = StandardModes::timings()[i];
        // The comparison is by text, so a width such as "01024" matches no mode even though its
        // number does.
        if (strWidth == QString::number(mode.width) && strHeight == QString::number(mode.height)) {
            showTiming(mode, mode.clockOnReceipt);
            return;
        }
    }
}

void CDlgAddResolutionSetting::on_btnOK_clicked()
{
    // The field texts go out as they stand, e.g. "1366*768", whether or not a standard mode
    // matched.
    emit sendResolutionSettingData(ui->edtActiveHorizontalPixel->text() + QLatin1Char('*')
                                   + ui->edtActiveVerticalPixel->text());
    close();
}

void CDlgAddResolutionSetting::on_btnCancel_clicked()
{
    close();
}
