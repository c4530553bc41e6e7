#pragma once
// The main window: a frameless dialog holding the ribbon, the input tree,
// the matrix and wall views, the preview panel and the plan drawers, and
// owning the settings dialogs of the other parts of the program. Built
// hidden at start-up (the login shows it) and kept until the process ends;
// the rest of the program reaches it through g_pWidget, which start-up sets
// once the constructor has returned.
//
// The implementation is split by concern: widget.cpp (frame, accessors,
// views and walls), widget_ribbon.cpp (exclusive buttons, icons, captions,
// language), widget_rights.cpp (the logged-in user and rights) and
// widget_drawers.cpp (side panel, full screen); the drawers' contents are
// CPlanDrawers.

#include "app/cwallparametersstore.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTranslator>

#include <array>

namespace Ui {
class Widget;
}

class CAboutDialog;
class CDlgOpenPjtProgress;
class CDlgSavePjtProgress;
class CProjectModified;
class CArrangeView;
class CConnectAnswerWatch;
class CDlgCenterControlSetting;
class CDlgFirmwareUpgrade;
class CDlgChannel;
class CDlgCommandMonitor;
class CDlgCommunicate;
class CDlgFullScreenTip;
class CDlgGlobalGroupSetting;
class CDlgInputPWD;
class CDlgInputSignalSet;
class CDlgIPSetting;
class CDlgIpCardSetting;
class CDlgMatrixPlanSet;
class CDlgPoll;
class CDlgProgrammable;
class CDlgScreenGroupSetting;
class CDlgSplice;
class CDlgSpliceCaptionSetting;
class CDlgSpliceSetResolution;
class CDlgUserManagement;
class CMainView;
class COutMatrixPortValues;
class CPlanDrawers;
class CRibbonButtons;
class CTcpEDIDServer;
class CTreeWidgetGroup;
class CTreeWidgetJointPlan;
class CTreeWidgetJointPlanDev;
class CTreeWidgetMatrixPlanDev;
class CTreeWidgetPlan;
class CTreeWidgetSignal;
class CVideoPreviewWidget;
class CDlgPreviewVideoPollSetting;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QTextCharFormat;
class QTimer;

// The two stream protocols of an IP input card (carried as a plain int).
enum IPCardProtocol { IPCardProtocolOwn = 0, IPCardProtocolRtsp = 1 };

class Widget : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kConnectAnswerTimeoutMs = 1200;
    static constexpr int kWallCount = 5;

    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    // ---- Hand-over at start-up ------------------------------------------
    void setInstanceSeq(int seq);
    int getInstanceSeq() const;
    // Lets the splice-plan tree build one item per known splice plan.
    void initJointPlanTree();
    // Selects the language (0 Chinese, 1 English); a change of the index
    // switches the language.
    void setLanguageIndex(int index);
    void initVideoPreview();

    // ---- Accessors ------------------------------------------------------
    CTreeWidgetSignal *getSignalTree() const;
    CVideoPreviewWidget *getVideoPreviewWidget() const;
    CMainView *getMainView() const;
    CArrangeView *getJointView() const;
    CTreeWidgetPlan *getMatrixPlanTree() const;
    CTreeWidgetJointPlan *getJointPlanTree() const;
    CTreeWidgetMatrixPlanDev *getMatrixPlanDevTree() const;
    CTreeWidgetJointPlanDev *getJointPlanDevTree(int wall) const;
    CTreeWidgetGroup *getGroupTree() const;
    QGroupBox *getVideoPreviewGroupBox() const;
    CDlgPoll *getPollDialog() const { return m_pDlgPoll; }
    QTabWidget *getTabWidget() const;
    CDlgInputSignalSet *getInputSignalSetDialog() const { return m_pDlgInputSignalSet; }
    CDlgIpCardSetting *getIpCardSettingDialog() const { return m_pDlgIpCardSetting; }
    CDlgSpliceCaptionSetting *getSpliceCaptionDialog() const { return m_pDlgSpliceCaptionSetting; }
    CDlgIPSetting *getIPSettingDialog() const { return m_pDlgIPSetting; }
    CDlgSplice *getSpliceDialog() const { return m_pDlgSplice; }
    CDlgScreenGroupSetting *getScreenGroupDialog() const { return m_pDlgScreenGroupSetting; }
    CDlgSpliceSetResolution *getSpliceResolutionDialog() const { return m_pDlgSpliceSetResolution; }
    CDlgCommunicate *dlgCommunicate() const { return m_pDlgCommunicate; }
    CDlgChannel *dlgChannel() const { return m_pDlgChannel; }
    CDlgCommandMonitor *commandMonitor() const { return m_pDlgCommandMonitor; }
    CDlgFullScreenTip *fullScreenTip() const { return m_pFullScreenTip; }
    bool isInFullScreenMode() const { return m_bFullScreen; }

    // ---- Title bar and link state ---------------------------------------
    void setWindowTitleText(const QString &text);
    // Connected: only Disconnect can be pressed; otherwise only Connect.
    void setConnectedButtons(bool connected);
    // The status bar's link message; an empty text keeps the previous one.
    void setLinkMessage(const QString &text);
    // The card-type label from g_nLinkCardType; a negative argument changes nothing.
    void updateLinkCardType(int n);
    // Set by a press on the title bar, cleared by the minimise and restore
    // buttons; the title bar moves the window only while it is set.
    void setTitleBarDrag(bool drag) { m_bTitleBarDrag = drag; }
    bool titleBarDrag() const { return m_bTitleBarDrag; }

    // ---- Command monitor feed -------------------------------------------
    void showSentCommand(const QString &text);
    void showReceivedData(const QByteArray &data);

    // ---- Walls and views --------------------------------------------------
    // The caption of the wall's button (1 to 5); "Unknown" for other numbers.
    QString getScreenWallName(int wall) const;
    // Stores the five captions in Config.ini.
    void writeWallNames();
    // The wall display mode: 1 open windows, 2 screen power grid.
    int wallDisplayMode(int wall) const;
    void setWallDisplayMode(int wall, int mode);
    // The wall last selected with a wall button.
    int currentWall() const { return m_nCurrentWall; }
    void switchWallDisplayMode(bool openWindowMode);
    void setWallMargins(const int *margins);
    void setScaleSliderValue(double value);
    void setVideoPreviewAreaVisible(bool visible);
    void showMatrixView();
    void showWallView();
    // Shows the wall's section of the splice drawer and filters the plan tree.
    void selectWallPlanDrawer(int wall);
    // Keeps the send-mode buttons and the wall buttons each exclusive; a
    // send-mode button also sets g_nSendMode.
    void checkExclusiveButton(const QString &objectName);
    // Loads the walls of the current project at start-up (widget_project.cpp).
    void initScreenParametersFromDB();

    // ---- User ---------------------------------------------------------------
    void setCurrentUser(int userId, const QString &userName, const QString &userType,
                        const QStringList &rights, const QStringList &inputs,
                        const QStringList &outputs);
    // 3 "Administrators", 2 "User" and "Advanced User", 0 any other type.
    int getUserLevel();
    int userId() const { return m_nUserId; }
    QString userName() const { return m_strUserName; }
    QString userType() const { return m_strUserType; }
    QStringList rights() const { return m_rights; }
    QStringList inputLimit() const { return m_inputs; }
    // Administrators rename walls; other users need the "Screen Rename" right.
    bool mayRenameWalls();
    // Administrators change the caption; other users need the "Title setting" right.
    bool mayChangeTitle();
    // Administrators switch the global use of groups; other users need the
    // "Global group" right (widget_groups.cpp).
    bool mayUseGlobalGroups();

    // ---- Pager and status labels ------------------------------------------
    void setLastPageButtonText(int page);
    void setNextPageButtonText(int page);
    void setLastPageButtonEnabled(bool enabled);
    void setNextPageButtonEnabled(bool enabled);
    void updatePlanPreviewLabel();

    // ---- Full screen ----------------------------------------------------------
    void enterFullScreen();
    void exitFullScreen();
    void showFullScreenTip();
    void slideOutFullScreenTip();

    // Returns after ms milliseconds, keeping the event loop running meanwhile.
    void delayMsec(int ms);

    // ---- Project file (widget_project.cpp) ---------------------------------
    // Writes the flagged parts of the project (and the preview tables) under
    // the save progress dialog, one step after the other; clears no flag.
    // True when every step that ran was written; a failed step is rolled
    // back and the operator is told. saved, when given, receives the flags
    // of the parts that were written.
    bool saveProject(CProjectModified *saved = nullptr);
    // One camera-list file per IP-camera input, written whole. A list that
    // could not be written keeps its previous file; the operator is told
    // which inputs' lists those are, and the result is false.
    bool saveCameraChannelFiles();
    // Export after the file dialog: saves a modified project, stamps the
    // version and copies the project to the chosen name (suffix rule
    // applied). True when the copy was written or the name is the current
    // project; a failure is told to the operator.
    bool exportProjectTo(const QString &chosenName);
    // Open after the file dialog: the same-file warning, the refusal of a
    // file that is not a readable project, then the twenty open steps.
    // True when the project was opened.
    bool openProjectFile(const QString &path);
    // The caption of the project file; the default row goes into a project without one.
    void initTitleMarqueeFromDB();
    // The file last chosen with Open (empty before the first open).
    QString lastOpenPath() const { return m_strLastOpenPath; }
    // The walls as the project loaders last read them.
    const WallLayout &wallLayout() const { return m_wallLayout; }

    // ---- Device replies, refresh and device-status export (widget_replies.cpp,
    // widget_connect.cpp) ------------------------------------------------------
    // Wall 1 to 5 with a non-empty list: the wall's device plan slots named in
    // the list are marked; anything else changes nothing.
    void updateJointPlanDevSaveStatus(int wall, const QStringList &slotTexts);
    // The wall-configuration dialogs hand over the walls' new grids and
    // screen resolutions (first entry wall 1; only the flagged walls change).
    void applyWallGrids(const int *rows, const int *columns, const QList<bool> &changed);
    void applyWallResolutions(const QStringList &resolutions, const QList<bool> &changed);
    // The export runs from the status queries until the device's identity
    // reply has been written (CDeviceStatusExport).
    bool isExportingDeviceStatus() const;
    QString deviceStatusExportPath() const { return m_strExportPath; }
    // Enters the export mode on the chosen file and sends the status queries.
    void startDeviceStatusExport();
    // How long Refresh keeps its button disabled after its queries, by the
    // device's port count plus one; and the button lock's time by port count.
    static int refreshSettleMs(int portLimit);
    static int refreshLockMs(int portCount);

    // ---- Ribbon actions, exit, change of user, help and keys
    // (widget_actions.cpp, widget_exit.cpp, widget_keys.cpp) ----------------
    // The save of the Save button: a modified project is saved with its
    // zoom values and the flags of what was written cleared. True when the
    // project needed no save or every part was written (widget_project.cpp).
    bool saveModifiedProject();
    // The firmware dialog, made on first use (none before).
    CDlgFirmwareUpgrade *firmwareDialog() const { return m_pDlgFirmwareUpgrade; }
    // ---- Splice wall configuration (widget_splice.cpp) ---------------------
    // The device's replies for the wall-configuration dialogs reach them.
    void connectSpliceDialogs();
    // The screen mapping of the current project file, on the walls' grids as
    // the wall loader last read them (start-up and project open).
    void loadScreenMapping();
    // The splice setting dialog's record takes the walls as the wall loader
    // last read them; at start-up its boxes show them too.
    void loadSpliceWalls(bool fillBoxes);

    // ---- Matrix view (widget_matrixview.cpp) ---------------------------------
    // Shows the matrix view's zoom on the slider without handing it back to
    // a view (the project load sets the view itself).
    void showMatrixZoomOnSlider(int zoom);
    // Gathers the device's reports of output resolutions and temperatures for
    // the project's output table.
    COutMatrixPortValues *outputPortValues();
    // ---- Preview panel (widget_preview.cpp) ---------------------------------
    // The page-polling dialog, built with the window and shown by nothing.
    CDlgPreviewVideoPollSetting *getPreviewPollDialog() const { return m_pDlgPreviewVideoPollSetting; }

signals:
    void si_reloadTreeSignal();
    void si_updateVideoPreview();
    void si_updateMainView();
    void si_showVideoPreviewArea(bool show);
    void si_updateSliceStatus(QStringList sliceData);
    void si_updateOutInterface(int nIn, int nOut);
    void si_updateDlgIPSettingPort(bool flag, QString strPort);
    void si_updateDlgIPSettingNetIP(bool flag, QString strNetIP);
    void si_updateDlgIPSettingNetSubnet(bool flag, QString strNetSubnet);
    void si_updateDlgIPSettingNetGateway(bool flag, QString strNetGateway);
    void si_updateDlgIPSettingNetHardwareMac(bool flag, QString strNetHardwareMac);
    void si_updateLinkCardType(int nType);
    void si_updatePlanJointDevSaveStatus(int nSwallNum, QStringList lstPort);
    void si_updateDlgIpCardSettingLocalIp(QString strIp);
    void si_updateDlgIpCardSettingLocalSubnet(QString strSubnet);
    void si_updateDlgIpCardSettingLocalGateway(QString strGateway);
    void si_updateDlgIpCardSettingLocalHardwareMac(QString strHardwareMac);
    void si_updateDlgIpCardSettingLongDistanceNetIP(QString strIp);
    void si_updateDlgIpCardSettingLongDistanceNetSubnet(QString strSubnet);
    void si_updateDlgIpCardSettingLongDistanceNetGateway(QString strGateway);
    void si_updateDlgIpCardSettingLongDistanceNetGroupIP(QString strGroupIP);
    void si_updateDlgIpCardSettingLongDistanceNetGroupPort(QString strGroupPort);
    void si_updateDlgIpCardSettingLongDistanceAutoSearch();
    void si_updateDlgIpCardSettingLongDistanceProtocol(int protocol);
    void si_restartVideoPlay();
    void si_sendCommandGetInfo();
    void si_updateRowAndColumn(uint nSceneNum, uint nRow, uint nColumn);
    void si_updateChildScreenSize(uint nSceneNum, uint nWidth, uint nHeight);
    void si_updateInAndOutResolution(int nPort, int nInOrOut, int nResolution, QString strResolution);
    void si_updateMatrixPlanDev();
    void si_setMonitorSendCommand(QString strText);
    void si_setLblCurrentUser(QString strUserName);
    void si_updateBtnRefreshTimer();
    void si_updateAudioStatus(int nPort, int status);
    // Matrix view: an output temperature report, for the output table.
    void si_updateOutputTemperature(int nFirstPort, int nLastPort, float fTemperature);

public slots:
    // Connects by the link chosen in the connection dialog; a device that has
    // not answered the model query within kConnectAnswerTimeoutMs of the
    // query leaving for the link is dropped (CConnectAnswerWatch).
    void on_connectCPUButton_clicked();
    void on_disconnectCPUButton_clicked();
    // Opens the connection dialog (modal), refreshed from the port list and Config.ini.
    void on_communicationButton_clicked();
    void sl_connectDeviceTimeOut();
    // Opens the command monitor (modal).
    void sl_CommandMonitor();
    // The project file's ribbon buttons.
    void on_saveProjectButton_clicked();
    void on_exportProjectButton_clicked();
    void on_openProjectButton_clicked();

    // Brings the program's picture of the device up to date with one sweep
    // of queries; the button stays disabled until the sweep has settled.
    void on_btnRefresh_clicked();
    // Asks for a file and writes the device's answers to the status queries into it.
    void on_exportDeviceStatus_clicked();
    // The refresh-button lock by device size; nothing connects it.
    void sl_updateBtnRefreshTimer();

private slots:
    void sl_btnShowHideStackedWidget_clicked();
    void sl_OpenPlan();
    void on_SendModeV_clicked();
    void on_SendModeRS_clicked();
    void on_SendModeTS_clicked();
    void on_SendModeIR_clicked();
    void on_SendModeTR_clicked();
    void on_SendModeT_clicked();
    void on_SendAllMode_clicked();
    void sl_ScreenWall1();
    void sl_ScreenWall2();
    void sl_ScreenWall3();
    void sl_ScreenWall4();
    void sl_ScreenWall5();
    void on_scaleSlider_valueChanged(int value);
    void sl_MatrixManager();
    void on_screenWall1Button_clicked();
    void on_screenWall2Button_clicked();
    void on_screenWall3Button_clicked();
    void on_screenWall4Button_clicked();
    void on_screenWall5Button_clicked();
    void sl_TabBarClicked(int nIndex);
    void sl_OpenScreen();
    void sl_CloseScreen();
    void on_btnFullScreen_clicked();
    void sl_animationFinished();
    void sl_ChangeLabelScoll(QString strTitle, QTextCharFormat *pFmt, int nHorOrVer, QColor fontColor,
                             QColor backgroundColor, int nSpeed, bool bShowTime);
    void on_TitleSetting_clicked();
    void on_languageComboBox_currentIndexChanged(int index);

    // Reply slots, one per signal above (the refresh-timer signal excepted).
    void sl_reloadTreeSignal();
    void sl_updateVideoPreview();
    void sl_updateMainView();
    void sl_showVideoPreviewArea(bool show);
    void sl_updateSliceStatus(QStringList sliceData);
    void sl_updateOutInterface(int nIn, int nOut);
    void sl_updateDlgIPSettingPort(bool flag, QString strPort);
    void sl_updateDlgIPSettingNetIP(bool flag, QString strNetIP);
    void sl_updateDlgIPSettingNetSubnet(bool flag, QString strNetSubnet);
    void sl_updateDlgIPSettingNetGateway(bool flag, QString strNetGateway);
    void sl_updateDlgIPSettingNetHardwareMac(bool flag, QString strNetHardwareMac);
    void sl_updateLinkCardType(int nType);
    void sl_updatePlanJointDevSaveStatus(int nSwallNum, QStringList lstPort);
    void sl_updateDlgIpCardSettingLocalIp(QString strIp);
    void sl_updateDlgIpCardSettingLocalSubnet(QString strSubnet);
    void sl_updateDlgIpCardSettingLocalGateway(QString strGateway);
    void sl_updateDlgIpCardSettingLocalHardwareMac(QString strHardwareMac);
    void sl_updateDlgIpCardSettingLongDistanceNetIP(QString strIp);
    void sl_updateDlgIpCardSettingLongDistanceNetSubnet(QString strSubnet);
    void sl_updateDlgIpCardSettingLongDistanceNetGateway(QString strGateway);
    void sl_updateDlgIpCardSettingLongDistanceNetGroupIP(QString strGroupIP);
    void sl_updateDlgIpCardSettingLongDistanceNetGroupPort(QString strGroupPort);
    void sl_updateDlgIpCardSettingLongDistanceAutoSearch();
    void sl_updateDlgIpCardSettingLongDistanceProtocol(int protocol);
    void sl_restartVideoPlay();
    void sl_sendCommandGetInfo();
    void sl_updateRowAndColumn(uint nSceneNum, uint nRow, uint nColumn);
    void sl_updateChildScreenSize(uint nSceneNum, uint nWidth, uint nHeight);
    void sl_updateInAndOutResolution(int nPort, int nInOrOut, int nResolution, QString strResolution);
    void sl_updateMatrixPlanDev();
    void sl_setMonitorSendCommand(QString strText);
    void sl_setLblCurrentUser(QString strUserName);
    void sl_btnRefreshTimerOut();
    void sl_updateAudioStatus(int nPort, int status);
    // Matrix view (widget_matrixview.cpp).
    void sl_updateOutputTemperature(int nFirstPort, int nLastPort, float fTemperature);

    // ---- Ribbon actions (widget_actions.cpp) ----------------------------
    void on_aboutButton_clicked();
    void on_spliceButton_clicked();
    void on_userManagerButton_clicked();
    void on_programableButton_clicked();
    void on_screenGroupButton_clicked();
    void on_globalGroupSetting_clicked();
    void sl_SetJointResolution();
    void on_InputCharSettingButton_clicked();
    void on_btnSpliceCaption_clicked();
    void on_planSettingButton_clicked();
    void on_firmwareUpgradeButton_clicked();
    void on_ipSettingButton_clicked();
    void on_edidButton_clicked();
    void sl_PreviewSwitch();
    void on_btnPollMatrixPlan_clicked();
    void on_btnPollJointPlan_clicked();
    void on_showHideVideoBtn_clicked();
    void sl_SaveMatrixPlan();
    void sl_SaveJointPlan();
    void on_btnMinimize_clicked();
    void on_btnRestore_clicked();
    void on_btnMinimize_pressed() {}
    void on_btnRestore_pressed() {}
    void on_btnClose_released() {}
    // ---- Exit, change of user and help (widget_exit.cpp, widget_keys.cpp) --
    void on_exitButton_clicked();
    void on_btnClose_clicked();
    void on_changeUser_clicked();
    void on_helpButton_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installWallNeighbours();
    // Construction steps.
    void initMatrixDrawer();
    void initJointDrawer();
    void initDrawerToggleButton();
    void createOwnedDialogs();
    void loadWallNames();
    void connectNotifiers();
    void connectOwnSignals();
    void initToolBarIcons();
    void retranslateCaptions();
    void selectWall(int wall);
    QString unconnectedTitle() const;
    // One modal run of the caption's settings dialog on the given values;
    // on OK (the dialog has stored them) the caption takes them over.
    void editTitle(const QString &text, const QTextCharFormat &format, int mode, const QColor &textColor,
                   const QColor &backgroundColor, int speed, bool showTime);

    Ui::Widget *ui;
    QTranslator m_translator;

    CRibbonButtons *m_pRibbonButtons = nullptr;
    CPlanDrawers *m_pPlanDrawers = nullptr;   // the trees and headers of the two drawers
    QPushButton *m_pBtnShowHidePlan = nullptr;

    // Owned dialogs, children of the window.
    CDlgCommunicate *m_pDlgCommunicate = nullptr;
    CDlgSplice *m_pDlgSplice = nullptr;
    CDlgScreenGroupSetting *m_pDlgScreenGroupSetting = nullptr;
    CDlgChannel *m_pDlgChannel = nullptr;
    CDlgProgrammable *m_pDlgProgrammable = nullptr;
    CDlgUserManagement *m_pDlgUserManagement = nullptr;
    CAboutDialog *m_pAboutDialog = nullptr;
    CDlgPoll *m_pDlgPoll = nullptr;
    CDlgCenterControlSetting *m_pDlgCenterControlSetting = nullptr;
    CDlgInputPWD *m_pDlgInputPWD = nullptr;
    CDlgMatrixPlanSet *m_pDlgMatrixPlanSet = nullptr;
    CTcpEDIDServer *m_pTcpEDIDServer = nullptr;
    CDlgGlobalGroupSetting *m_pDlgGlobalGroupSetting = nullptr;
    CDlgSpliceSetResolution *m_pDlgSpliceSetResolution = nullptr;
    CDlgInputSignalSet *m_pDlgInputSignalSet = nullptr;
    CDlgCommandMonitor *m_pDlgCommandMonitor = nullptr;
    CDlgIpCardSetting *m_pDlgIpCardSetting = nullptr;
    CDlgSpliceCaptionSetting *m_pDlgSpliceCaptionSetting = nullptr;
    CDlgIPSetting *m_pDlgIPSetting = nullptr;

    bool m_bTitleBarDrag = true;
    int m_nUserId = 0;
    QString m_strUserName;
    QString m_strUserType;
    int m_nUserLevel = 0;
    QStringList m_rights;
    QStringList m_inputs;
    std::array<int, kWallCount> m_wallDisplayModes{{1, 1, 1, 1, 1}};
    int m_nCurrentWall = 1;
    QString m_strExportPath;
    bool m_bFullScreen = false;
    CDlgFullScreenTip *m_pFullScreenTip = nullptr;   // no parent: lives until the process ends
    int m_nInstanceSeq = 0;
    QString m_strCurrentUserName;
    QTimer *m_pRefreshTimer = nullptr;

    // ---- Ribbon actions, exit and keys (widget_actions.cpp, widget_exit.cpp,
    // widget_keys.cpp) ---------------------------------------------------
    void connectRibbonActions();
    // The poll buttons: the question when a poll of the other kind runs,
    // then the poll dialog in the given mode.
    void openPollDialog(int mode);
    // The exit question; on Yes writes what the exit keeps and ends the
    // process (never returns then). False when the operator stays.
    bool exitProgram();
    // After the saves of a leave: true when the project and the camera lists
    // were written, or when the operator leaves anyway. The question asked is
    // the project's when its save failed, the camera lists' otherwise.
    bool leaveAfterSaves(bool projectSaved, bool camerasSaved, const QString &projectQuestion,
                         const QString &camerasQuestion);
    // F1 and Control+S; the other keys are the frame's.
    void handleShortcutKey(QKeyEvent *event);
    CDlgFirmwareUpgrade *m_pDlgFirmwareUpgrade = nullptr;

    // Project file: the steps of save and open (widget_project.cpp).
    friend struct ProjectSteps;
    QString m_strLastOpenPath;
    WallLayout m_wallLayout;

    // Matrix view (widget_matrixview.cpp).
    COutMatrixPortValues *m_pOutputPortValues = nullptr;
    // Preview panel (widget_preview.cpp): the panel becomes the reply side's
    // view of the tiles and follows the link's stop and restart requests.
    void initPreviewPanel();
    CDlgPreviewVideoPollSetting *m_pDlgPreviewVideoPollSetting = nullptr;
};

extern Widget *g_pWidget;
