/*
 * Screen-timing dialog whose defaults live in a table of pointers to members of the generated
 * form. Construction and Reset share one loop that writes each spin box and sets both polarity
 * lists to "-". OK and Cancel both just close; nothing is read back or stored.
 */
#include "maintenance/cdlgadvancedresolutionsetting.h"

#include "ui_cdlgadvancedresolutionsetting.h"

namespace {
namespace cdlgadvancedresolutionsetting {

using Form = Ui::CDlgAdvancedResolutionSetting;

// The timing the dialog starts with and Reset puts back (1280 x 1024 at 60 Hz).
struct TimingDefault
{
    // Pointer to a spin-box member of the form; ui->*field picks that box out of this dialog's
    // form.
    QSpinBox *Form::*field;
    int value;
};

const TimingDefault kTimingDefaults[] = {
    {&Form::spinHorizontalFronPorch, 48},
    {&Form::spinActiveHorizontalPixel, 1280},
    {&Form::spinHorizontalCount, 1688},
    {&Form::spinHorizontalSyncWidth, 112},
    {&Form::spinVerticalFronPorch, 1},
    {&Form::spinActiveHorizontalLine, 1024},
    {&Form::spinVerticalCount, 1066},
    {&Form::spinVerticalSyncWidth, 3},
    {&Form::spinRefreshRate, 60},
};

QComboBox *Form::*const kPolarities[] = {&Form::cmbHorizontalSyncPolarity,
                                         &Form::cmbVerticalSyncPolarity};
const char *const kDefaultPolarity = "-";

} // namespace cdlgadvancedresolutionsetting
} // namespace

CDlgAdvancedResolutionSetting::CDlgAdvancedResolutionSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgAdvancedResolutionSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
    applyButtonLook({ui->btnOK, ui->btnCancel, ui->btnRestore});
    on_btnRestore_clicked();
}

CDlgAdvancedResolutionSetting::~CDlgAdvancedResolutionSetting()
{
    delete ui;
}

void CDlgAdvancedResolutionSetting::on_btnCancel_clicked()
{
    close();
}

void CDlgAdvancedResolutionSetting::on_btnRestore_clicked()
{
    for (const cdlgadvancedresolutionsetting::TimingDefault &d : cdlgadvancedresolutionsetting::kTimingDefaults)
        (ui->*d.field)->setValue(d.value);
    for (QComboBox *cdlgadvancedresolutionsetting::Form::*polarity : cdlgadvancedresolutionsetting::kPolarities)
        (ui->*polarity)->setCurrentText(QString::fromLatin1(cdlgadvancedresolutionsetting::kDefaultPolarity));
}

void CDlgAdvancedResolutionSetting::on_btnOK_clicked()
{
    close();
}
