/*
 * Drives the ribbon's tool buttons from constant tables keyed by object name. kRibbonButtons gives
 * each button's image and caption, kSendModes and kWallButtons form the two groups that keep one
 * button checked, and kTabCaptions holds the tab captions by tab index. Each method finds a button
 * under the tab widget with findChild and uses the result without testing it for null, so every
 * name in the tables must match a button of the form of the requested type. loadIcons sets the
 * starting state, checkExclusive serves the click handlers, and retranslate serves a change of
 * language. QT_TRANSLATE_NOOP only marks the captions, so the tables hold source texts that are
 * translated when retranslate runs.
 */
#include "mainwindow/cribbonbuttons.h"

#include "mainwindow/ctoolbarbutton.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace {
namespace cribbonbuttons {

// One row per ribbon button, found by its object name.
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
// Modes 1 to 7 in ribbon order; the first row is the mode checked at start.
const SendMode kSendModes[] = {
    {"SendModeV", 1}, {"SendModeRS", 2}, {"SendModeTS", 3}, {"SendModeIR", 4},
    {"SendModeTR", 5}, {"SendModeT", 6}, {"SendAllMode", 7},
};

// Index i is wall i + 1, and the first entry is the wall checked at start.
const char *const kWallButtons[] = {"screenWall1Button", "screenWall2Button", "screenWall3Button",
                                    "screenWall4Button", "screenWall5Button"};

// retranslate reads entry i for tab i, so the list needs an entry for every tab the ribbon has.
const char *const kTabCaptions[] = {
    QT_TRANSLATE_NOOP("Widget", "ConnectDevice"), QT_TRANSLATE_NOOP("Widget", "MatrixSwitch"),
    QT_TRANSLATE_NOOP("Widget", "VideoSplice"), QT_TRANSLATE_NOOP("Widget", "Tools"),
    QT_TRANSLATE_NOOP("Widget", "SystemSetting"), QT_TRANSLATE_NOOP("Widget", "Help")};

} // namespace cribbonbuttons
} // namespace

CRibbonButtons::CRibbonButtons(QTabWidget *ribbon, QObject *parent) : QObject(parent), m_pRibbon(ribbon) {}

void CRibbonButtons::loadIcons()
{
    // The path is ":/newImages/" followed by the row's image, for example
    // ":/newImages/deviceConnect/connectDevice.png"; loadIconSet finds the hover, checked and
    // disabled images from it. Rows without an image are skipped.
    for (const cribbonbuttons::RibbonButton &row : cribbonbuttons::kRibbonButtons) {
        if (row.image)
            m_pRibbon->findChild<CToolBarButton *>(QLatin1String(row.objectName))
                ->loadIconSet(QStringLiteral(":/newImages/") + QLatin1String(row.image));
    }
    // The checks come after loading because setButtonChecked writes the loaded checked image into
    // the icon; before loading, that image is null and the icon would not change.
    m_pRibbon->findChild<CToolBarButton *>(QLatin1String(cribbonbuttons::kWallButtons[0]))->setButtonChecked(true);
    m_pRibbon->findChild<CToolBarButton *>(QLatin1String(cribbonbuttons::kSendModes[0].objectName))->setButtonChecked(true);
}

// A click on the checked button has already unchecked it; checking the named
// one here keeps every group with one checked button.
int CRibbonButtons::checkExclusive(const QString &objectName)
{
    for (const cribbonbuttons::SendMode &row : cribbonbuttons::kSendModes) {
        if (objectName != QLatin1String(row.objectName))
            continue;
        // Comparing table entries by address checks exactly the matched row. "SendModeIR", for
        // example, is checked, the six others are unchecked, and 4 is returned.
        for (const cribbonbuttons::SendMode &other : cribbonbuttons::kSendModes)
            m_pRibbon->findChild<CToolBarButton *>(QLatin1String(other.objectName))->setButtonChecked(&other == &row);
        return row.mode;
    }
    for (const char *name : cribbonbuttons::kWallButtons) {
        if (objectName != QLatin1String(name))
            continue;
        // Both pointers come from the same array, so pointer equality picks out the matched wall.
        for (const char *other : cribbonbuttons::kWallButtons)
            m_pRibbon->findChild<CToolBarButton *>(QLatin1String(other))->setButtonChecked(other == name);
        // A wall click returns 0, the same as an unknown name, so callers cannot tell the two
        // apart by the result.
        return 0;
    }
    return 0;
}

void CRibbonButtons::retranslate()
{
    for (int i = 0; i < m_pRibbon->count(); ++i)
        m_pRibbon->setTabText(i, QCoreApplication::translate("Widget", cribbonbuttons::kTabCaptions[i]));
    // The wall rows have no caption and are skipped; setting the text needs nothing more specific
    // than QAbstractButton.
    for (const cribbonbuttons::RibbonButton &row : cribbonbuttons::kRibbonButtons) {
        if (row.caption)
            m_pRibbon->findChild<QAbstractButton *>(QLatin1String(row.objectName))
                ->setText(QCoreApplication::translate("Widget", row.caption));
    }
}
