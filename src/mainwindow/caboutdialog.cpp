/*
 * Sets up the About box from its form with the frameless look. It hides the company and update-log
 * widgets, fills the logo, version and release-date labels, and refills the last two after a
 * language change.
 */
#include "mainwindow/caboutdialog.h"

#include "ui_caboutdialog.h"

#include <QEvent>

const char *const CAboutDialog::kVersion = "V1.0.22(05)";
const char *const CAboutDialog::kReleaseDate = "2019-01-19 17:00:00";

CAboutDialog::CAboutDialog(QWidget *parent) : CFramelessDialog(parent), ui(new Ui::CAboutDialog)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
    // Company details and the update log are not part of this build's box.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lblCompanyName, ui->lblCompanyTell,
                                                       ui->lblCompanyUrl, ui->btnUrl,
                                                       ui->m_pUpdateConment})
        w->hide();
    ui->lblIcon->setStyleSheet(QStringLiteral("border-image: url(:/images/window/128x128OEM.png);"));
    ui->lblVersion->setText(tr("Version: %1").arg(QLatin1String(kVersion)));
    ui->lblReleaseDate->setText(tr("Release Date: ") + QLatin1String(kReleaseDate));
}

CAboutDialog::~CAboutDialog()
{
    delete ui;
}

void CAboutDialog::changeEvent(QEvent *event)
{
    // Every other event goes to the base class unchanged.
    if (event->type() != QEvent::LanguageChange) {
        CFramelessDialog::changeEvent(event);
        return;
    }
    // The form's own texts (the title) follow the language too.
    ui->retranslateUi(this);
    // Refilled after retranslateUi, so the labels get the new language's prefix together with the
    // version and date.
    ui->lblVersion->setText(tr("Version: %1").arg(QLatin1String(kVersion)));
    ui->lblReleaseDate->setText(tr("Release Date:") + QLatin1String(kReleaseDate));
}
