#pragma once
// The protocol layer's one signal source. Builders echo every command text
// here, and matched replies are announced here; the main window and its
// dialogs connect these signals to their own signals and slots of the same
// names. The object lives in the GUI thread, so receivers there get signals
// emitted on the reply-analysis thread queued, in emission order.

#include <QObject>
#include <QString>
#include <QStringList>

class CCodecNotifier : public QObject
{
    Q_OBJECT
public:
    static CCodecNotifier *instance();

signals:
    // The text of one built command, without any trailing zero byte.
    void si_setMonitorSendCommand(QString strText);

    // Asks the send facade to write a text to the current link at once, the
    // way CBaseHost::sendString does. The one command that sends itself (the
    // control card's MAC address) raises it. The facade connects it to its
    // sendString with a direct connection, so the text is on the link before
    // the builder echoes it and returns.
    void si_sendStringRequested(QString strText);

    // The reply side asks for a corrected wall layout or margin to be sent
    // back to the device. Raised on the reply-analysis thread; the send
    // facade connects them to its senders with an automatic connection, so
    // the command is built, written and logged on the GUI thread.
    void si_requestSetRowAndColumn(uint wall, uint rows, uint columns);
    void si_requestSetScreenMargin(int wall, int pixels);

    // ------------------------------------------------------------------
    // Matched replies for the main window (connected to its signals of the
    // same names). Emitted on the reply-analysis thread, except those that
    // a GUI-thread effect emits (port scan, switch result).
    // ------------------------------------------------------------------

    // Walls
    void si_updateChildScreenSize(uint nSceneNum, uint nWidth, uint nHeight);
    void si_updateRowAndColumn(uint nSceneNum, uint nRow, uint nColumn);
    void si_updateSliceStatus(QStringList sliceData);
    void si_updatePlanJointDevSaveStatus(int nSwallNum, QStringList lstPort);
    // Ports
    void si_updateInAndOutResolution(int nPort, int nInOrOut, int nResolution,
                                     QString strResolution);
    void si_updateAudioStatus(int nPort, int status);
    // The device reported the temperature of the output ports nFirstPort to
    // nLastPort (the records already hold it); for the project's output table.
    void si_updateOutputTemperature(int nFirstPort, int nLastPort, float fTemperature);
    void si_updateOutInterface(int nIn, int nOut);
    // Network settings of the control card (flag false) and the preview card
    // (flag true)
    void si_updateDlgIPSettingPort(bool flag, QString strPort);
    void si_updateDlgIPSettingNetIP(bool flag, QString strNetIP);
    void si_updateDlgIPSettingNetSubnet(bool flag, QString strNetSubnet);
    void si_updateDlgIPSettingNetGateway(bool flag, QString strNetGateway);
    void si_updateDlgIPSettingNetHardwareMac(bool flag, QString strNetHardwareMac);
    void si_updateLinkCardType(int nType);
    // IP card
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
    // Device model and port scan
    void si_updateMatrixPlanDev();
    void si_updateBtnRefreshTimer();
    void si_sendCommandGetInfo();
    void si_reloadTreeSignal();
    void si_updateVideoPreview();
    void si_updateMainView();
    void si_showVideoPreviewArea(bool show);
    void si_restartVideoPlay();

    // For the screen-group dialog
    void si_setOutputNumber(int nScreenNum, int nIndex, int nOutputNumber);
    // For the splice dialog
    void si_setScreenMarginPix(int index, int nPix);
    // For the input character-overlay dialog
    void si_InitRGB(int nR, int nG, int nB);
    void si_InitPosition(int nX, int nY);
    void si_InitSize(int nWidth, int nHeight);
    // For the caption dialog
    void si_updateTitileOpen();
    void si_updateTitileClose();
    void si_updateTitileBackOpen();
    void si_updateTitileBackClose();
    void si_updateTitileBackColor(int red, int green, int blue);
    void si_updateTitileLeft();
    void si_updateTitileSpeed(int speed);
    void si_updateTitileRight();
    void si_updateTitilePosH(int posh);
    void si_updateTitilePosV(int posv);
    void si_updateTitileWide(int wide);
    void si_updateTitileColor(int red, int green, int blue);

private:
    CCodecNotifier();
};
