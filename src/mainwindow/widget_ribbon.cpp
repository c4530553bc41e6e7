// The ribbon: its images, the two exclusive button groups with the send
// mode, the captions set again on every change of language, and the
// language switch. The buttons' table is CRibbonButtons.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/configkeys.h"
#include "app/globals.h"
#include "link/clinknotifier.h"
#include "mainwindow/cplandrawers.h"
#include "mainwindow/cribbonbuttons.h"

#include <QApplication>
#include <QEvent>

// The ribbon's slots: each send-mode button hands its object name to the ribbon table, which
// checks that button in its group and may yield a send mode, and the language box loads a
// translation catalogue and saves the choice to the config file. Installing the translator makes
// Qt deliver a LanguageChange event, which changeEvent turns into retranslateCaptions, so every
// caption is set again after each switch.
void Widget::initToolBarIcons()
{
    ui->btnRefresh->loadIconSet(QStringLiteral(":/images/buttons/iconRefresh.png"));
    m_pRibbonButtons->loadIcons();
}

void Widget::checkExclusiveButton(const QString &objectName)
{
    const int mode = m_pRibbonButtons->checkExclusive(objectName);
    // Only a positive result replaces the global send mode; zero or less keeps the mode already in
    // use.
    if (mode > 0)
        g_nSendMode = mode;
}

void Widget::on_SendModeV_clicked()
{
    checkExclusiveButton(ui->SendModeV->objectName());
}

void Widget::on_SendModeRS_clicked()
{
    checkExclusiveButton(ui->SendModeRS->objectName());
}

void Widget::on_SendModeTS_clicked()
{
    checkExclusiveButton(ui->SendModeTS->objectName());
}

void Widget::on_SendModeIR_clicked()
{
    checkExclusiveButton(ui->SendModeIR->objectName());
}

void Widget::on_SendModeTR_clicked()
{
    checkExclusiveButton(ui->SendModeTR->objectName());
}

void Widget::on_SendModeT_clicked()
{
    checkExclusiveButton(ui->SendModeT->objectName());
}

void Widget::on_SendAllMode_clicked()
{
    checkExclusiveButton(ui->SendAllMode->objectName());
}

// ---- Language ------------------------------------------------------------------------

void Widget::setLanguageIndex(int index)
{
    // QComboBox emits currentIndexChanged only when the index really changes, so the catalogue is
    // loaded through the slot below.
    ui->languageComboBox->setCurrentIndex(index);
}

void Widget::on_languageComboBox_currentIndexChanged(int index)
{
    const auto ini = openConfig();
    // Index 0 means Chinese; any other index, -1 included, picks English and is stored as 1.
    const bool chinese = index == 0;
    const QString catalogue = chinese ? QStringLiteral(":/chinese") : QStringLiteral(":/english");
    // A failed load only warns; the translator is still installed and the choice is still saved.
    if (!m_translator.load(catalogue))
        qWarning("language catalogue %s not loaded", qPrintable(catalogue));
    QCoreApplication::installTranslator(&m_translator);
    ini->setValue(ConfigKey::LangCurrent, chinese ? 0 : 1);
    ini->sync();
}

void Widget::changeEvent(QEvent *event)
{
    // LanguageChange is handled here and not passed on to QWidget::changeEvent; all other events
    // go to the base class.
    if (event->type() == QEvent::LanguageChange)
        retranslateCaptions();
    else
        QWidget::changeEvent(event);
}

void Widget::retranslateCaptions()
{
    updatePlanPreviewLabel();
    updateLinkCardType(0);
    m_pRibbonButtons->retranslate();
    ui->labLanguage->setText(tr("Language:"));
    ui->languageComboBox->setItemText(0, tr("Chinese"));
    ui->languageComboBox->setItemText(1, tr("English"));
    ui->treeTitleLabel->setText(tr("Signal source"));
    ui->btnRefresh->setText(tr("Refresh"));
    // The link's last state word in the new language; before the first
    // connect the title says that no link was made.
    const QString linkTitle = CLinkNotifier::instance()->linkTitleText();
    ui->label_windowTitle->setText(linkTitle.isEmpty() ? unconnectedTitle() : linkTitle);
    ui->lblCurrentUser->setText(tr("  Current User:") + m_strUserName);

    m_pPlanDrawers->retranslate();
}
