// The ribbon: its images, the two exclusive button groups with the send
// mode, and the captions set again on every change of language.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/configkeys.h"
#include "app/globals.h"
#include "mainwindow/ctoolbarbutton.h"

#include <QApplication>
#include <QEvent>

namespace {

struct RibbonButton
{
    const char *objectName;
    const char *image;     // below ":/newImages/", null: the form's icon stays
    const char *caption;   // source text set on a change of language, null: left alone
};

// In the order the ribbon shows them.
const RibbonButton kRibbonButtons[] = {
    {"connectCPUButton", "deviceConnect/connectDevice.png", QT_TRANSLATE_NOOP("Widget", "Connect")},
    {"disconnectCPUButton", "deviceConnect/disconnectDevice.png", QT_TRANSLATE_NOOP("Widget", "Disconnect")},
    {"communicationButton", "deviceConnect/settings.png", QT_TRANSLATE_NOOP("Widget", "Setting")},
    {"openProjectButton", "deviceConnect/openProject.png", QT_TRANSLATE_NOOP("Widget", "OpenProject")},
    {"exportProjectButton", "deviceConnect/exportProject.png", QT_TRANSLATE_NOOP("Widget", "ExportProject")},
    {"saveProjectButton", "deviceConnect/saveProject.png", QT_TRANSLATE_NOOP("Widget", "Save")},
    {"exitButton", "deviceConnect/exitSoft.png", QT_TRANSLATE_NOOP("Widget", "Quit")},
    {"SendModeV", "matrixSwitch/video.png", QT_TRANSLATE_NOOP("Widget", "Video")},
    {"SendModeRS", "matrixSwitch/serial+.png", QT_TRANSLATE_NOOP("Widget", "Serial+")},
    {"SendModeTS", "matrixSwitch/serial-.png", QT_TRANSLATE_NOOP("Widget", "Serial-")},
    {"SendModeIR", "matrixSwitch/infrared+.png", QT_TRANSLATE_NOOP("Widget", "Infrared+")},
    {"SendModeTR", "matrixSwitch/infrared-.png", QT_TRANSLATE_NOOP("Widget", "Infrared-")},
    {"SendModeT", "matrixSwitch/serialInfrared.png", QT_TRANSLATE_NOOP("Widget", "Serial IR")},
    {"SendAllMode", "matrixSwitch/all.png", QT_TRANSLATE_NOOP("Widget", "All")},
    {"previewSwitchButton", "matrixSwitch/previewSwitch.png", QT_TRANSLATE_NOOP("Widget", "Preview\nSwitch")},
    {"btnPollMatrixPlan", "matrixSwitch/matrixPlanPoll.png", QT_TRANSLATE_NOOP("Widget", "MatrixPoll")},
    {"planSettingButton", "matrixSwitch/pre-switchSettings.png", QT_TRANSLATE_NOOP("Widget", "Pre-Switch\nSetting")},
    {"globalGroupSetting", "matrixSwitch/globalPartitionSettings.png", QT_TRANSLATE_NOOP("Widget", "GlobalGroup\nSetting")},
    {"spliceButton", "videoSplice/splice.png", QT_TRANSLATE_NOOP("Widget", "Splice")},
    {"btnPollJointPlan", "videoSplice/planPoll.png", QT_TRANSLATE_NOOP("Widget", "Splice\nPlanPoll")},
    {"screenGroupButton", "videoSplice/screenMap.png", QT_TRANSLATE_NOOP("Widget", "ScreenMap")},
    {"screenJointResolution", "videoSplice/screenResolution.png", QT_TRANSLATE_NOOP("Widget", "Screen\nResolution")},
    {"btnSpliceCaption", "videoSplice/spliceCaption.png", QT_TRANSLATE_NOOP("Widget", "Caption")},
    // The wall buttons' captions are the operator's wall names.
    {"screenWall1Button", "videoSplice/screenWall.png", nullptr},
    {"screenWall2Button", "videoSplice/screenWall.png", nullptr},
    {"screenWall3Button", "videoSplice/screenWall.png", nullptr},
    {"screenWall4Button", "videoSplice/screenWall.png", nullptr},
    {"screenWall5Button", "videoSplice/screenWall.png", nullptr},
    {"edidButton", "tools/edid.png", QT_TRANSLATE_NOOP("Widget", "EDID")},
    {"centerControlButton", "tools/centerCtrl.png", QT_TRANSLATE_NOOP("Widget", "CenterCtrl")},
    {"commandMonitorButton", "tools/commandMonitor.png", QT_TRANSLATE_NOOP("Widget", "CommandMonitor")},
    {"programableButton", nullptr, QT_TRANSLATE_NOOP("Widget", "Programable")},
    {"userManagerButton", "systemSettings/userManage.png", QT_TRANSLATE_NOOP("Widget", "UserManage")},
    {"centerControlSettingButton", "systemSettings/centerCtrlProperty.png", QT_TRANSLATE_NOOP("Widget", "CenterControl")},
    {"firmwareUpgradeButton", "systemSettings/firmwareUpdate.png", QT_TRANSLATE_NOOP("Widget", "Firmware")},
    {"exportDeviceStatus", "systemSettings/exportStatus.png", QT_TRANSLATE_NOOP("Widget", "ExportStatus")},
    {"ipSettingButton", "systemSettings/ipSettings.png", QT_TRANSLATE_NOOP("Widget", "IPSetting")},
    {"InputCharSettingButton", "systemSettings/charSettings.png", QT_TRANSLATE_NOOP("Widget", "CharSetting")},
    {"TitleSetting", "systemSettings/titleSettings.png", QT_TRANSLATE_NOOP("Widget", "TitleSetting")},
    {"changeUser", "systemSettings/changeUser.png", QT_TRANSLATE_NOOP("Widget", "ChangeUser")},
    {"aboutButton", "help/about.png", QT_TRANSLATE_NOOP("Widget", "About")},
    {"helpButton", "help/help.png", QT_TRANSLATE_NOOP("Widget", "Help")},
};

// The send-mode group: button, send mode.
struct SendMode
{
    const char *objectName;
    int mode;
};
const SendMode kSendModes[] = {
    {"SendModeV", 1}, {"SendModeRS", 2}, {"SendModeTS", 3}, {"SendModeIR", 4},
    {"SendModeTR", 5}, {"SendModeT", 6}, {"SendAllMode", 7},
};

const char *const kWallButtons[] = {"screenWall1Button", "screenWall2Button", "screenWall3Button",
                                    "screenWall4Button", "screenWall5Button"};

const char *const kTabCaptions[] = {
    QT_TRANSLATE_NOOP("Widget", "ConnectDevice"), QT_TRANSLATE_NOOP("Widget", "MatrixSwitch"),
    QT_TRANSLATE_NOOP("Widget", "VideoSplice"), QT_TRANSLATE_NOOP("Widget", "Tools"),
    QT_TRANSLATE_NOOP("Widget", "SystemSetting"), QT_TRANSLATE_NOOP("Widget", "Help")};

} // namespace

void Widget::initToolBarIcons()
{
    ui->btnRefresh->loadIconSet(QStringLiteral(":/images/buttons/iconRefresh.png"));
    for (const RibbonButton &row : kRibbonButtons) {
        if (!row.image)
            continue;
        auto *button = findChild<CToolBarButton *>(QLatin1String(row.objectName));
        button->loadIconSet(QStringLiteral(":/newImages/") + QLatin1String(row.image));
    }
    ui->screenWall1Button->setButtonChecked(true);
    ui->SendModeV->setButtonChecked(true);
}

// A click on the checked button has already unchecked it; checking the named
// one here keeps every group with one checked button.
void Widget::checkExclusiveButton(const QString &objectName)
{
    for (const SendMode &row : kSendModes) {
        if (objectName != QLatin1String(row.objectName))
            continue;
        for (const SendMode &other : kSendModes)
            findChild<CToolBarButton *>(QLatin1String(other.objectName))->setButtonChecked(&other == &row);
        g_nSendMode = row.mode;
        return;
    }
    for (const char *name : kWallButtons) {
        if (objectName != QLatin1String(name))
            continue;
        for (const char *other : kWallButtons)
            findChild<CToolBarButton *>(QLatin1String(other))->setButtonChecked(other == name);
        return;
    }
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
    ui->languageComboBox->setCurrentIndex(index);
}

void Widget::on_languageComboBox_currentIndexChanged(int index)
{
    const auto ini = openConfig();
    const bool chinese = index == 0;
    const QString catalogue = chinese ? QStringLiteral(":/chinese") : QStringLiteral(":/english");
    if (!m_translator.load(catalogue))
        qWarning("language catalogue %s not loaded", qPrintable(catalogue));
    QCoreApplication::installTranslator(&m_translator);
    ini->setValue(ConfigKey::LangCurrent, chinese ? 0 : 1);
    ini->sync();
}

void Widget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateCaptions();
    else
        QWidget::changeEvent(event);
}

void Widget::retranslateCaptions()
{
    updatePlanPreviewLabel();
    updateLinkCardType(0);
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        ui->tabWidget->setTabText(i, tr(kTabCaptions[i]));
    for (const RibbonButton &row : kRibbonButtons) {
        if (row.caption)
            findChild<QAbstractButton *>(QLatin1String(row.objectName))->setText(tr(row.caption));
    }
    ui->labLanguage->setText(tr("Language:"));
    ui->languageComboBox->setItemText(0, tr("Chinese"));
    ui->languageComboBox->setItemText(1, tr("English"));
    ui->treeTitleLabel->setText(tr("Signal source"));
    ui->btnRefresh->setText(tr("Refresh"));
    ui->label_windowTitle->setText(unconnectedTitle());
    ui->lblCurrentUser->setText(tr("  Current User:") + m_strUserName);

    m_pBtnMatrixPlanPc->setText(tr("Profiles(PC)"));
    m_pBtnMatrixPlanDev->setText(tr("Profiles(Device)"));
    m_pBtnGroup->setText(tr("GroupLinkage"));
    m_pBtnSaveMatrixPlan->setText(tr("Save"));
    m_pBtnJointPlanPc->setText(tr("Profiles(PC)"));
    for (int wall = 1; wall <= kWallCount; ++wall)
        wallDrawerHeader(wall)->setText(tr("Profiles Wall%1(Device)").arg(wall));
    m_pBtnSaveJointPlan->setText(tr("Save"));
}
