#pragma once
// The send facade: the one road by which commands reach the device. Each
// sender zeroes a command buffer, lets a temporary codec build its command
// (the codec echoes it to the command monitor) and writes the bytes to the
// TCP client's socket when a TCP client is set, else to the serial client's
// port, else nowhere. No queue, no acknowledgement, no retry.
//
// Senders run on the GUI thread, which owns both links. The two corrective
// commands that the reply-analysis thread asks for arrive through
// CCodecNotifier and are queued to this object's thread.

#include "protocol/cprotocolcodec.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class CTcpClient;
class CSerialClient;

class CBaseHost : public QObject
{
    Q_OBJECT
public:
    explicit CBaseHost(QObject *parent = nullptr);
    ~CBaseHost() override;

    // ------------------------------------------------------------------
    // Links
    // ------------------------------------------------------------------

    // Null clears the TCP choice; while a TCP client is set, every send goes
    // to its socket, whatever the serial client holds.
    void setTcpClient(CTcpClient *client);
    CSerialClient *setSerialClient(CSerialClient *client);
    // Lets the clients bind their read notifications (the serial client
    // binds its current port).
    void attachReceivers();

    // ------------------------------------------------------------------
    // Free text, heartbeat, raw text and the pacing wait
    // ------------------------------------------------------------------

    // Writes the text's Latin-1 bytes unchanged: no codec, no echo, no flush,
    // no length limit. An empty text writes nothing.
    void sendString(const QString &text);
    // As sendString, and says whether the link in use took every byte
    // (false without a link or for an empty text).
    bool trySendString(const QString &text);
    // "/:ScanPortAudio;" through sendString (so it is not echoed).
    void sendScanPortAudio();
    // "/:HeartBeat;", never echoed, flushed on TCP. Without a link it leaves
    // the trace "-- write data failed! --".
    void sendHeartBeat();
    // A caller-given command text through the codec, echoed, not flushed.
    void sendRawCommand(const QString &text);
    // Waits ms milliseconds while the event loop keeps running, so timers,
    // sockets and further sends are handled meanwhile.
    void delayMsec(int ms);

    // Every sender below takes its builder's arguments, in its order, writes
    // the number of bytes the builder returns (with the zero byte where the
    // device counts it) and returns nothing unless it says otherwise. Only
    // those marked flush the TCP socket after the write.

    // ------------------------------------------------------------------
    // Device query and maintenance commands
    // ------------------------------------------------------------------

    void sendQueryType();
    void sendQueryVersion();
    void sendBellOff();
    void sendBellOn();
    void sendMessageOff();
    void sendMessageOn();
    void sendLock();
    void sendUnlock();
    void sendScanPortResolution();
    void sendScanPortType();          // flushed on TCP
    void sendAllTemperatureIn();
    void sendAllTemperatureOut();
    void sendDefault();
    void sendAllDefaultIn();
    void sendAllDefaultOut();
    void sendUpdateEnd();
    void sendDemo();
    void sendAllHash();
    void sendAllAnalyseOut();
    void sendAllAnalyseIn();
    void sendCloseAllOutputs();
    void sendDownLoadCode();
    void sendEnd();

    void sendReadInResolution(uint input);
    void sendReadOutResolution(uint output);
    void sendReadInType(uint input);
    void sendReadOutType(uint output);
    void sendTemperatureIn(uint input);
    void sendTemperatureOut(uint output);
    void sendDefaultIn(uint input);
    void sendDefaultOut(uint output);
    void sendControlIn(uint input);
    void sendControlOut(uint output);
    void sendAudioA(uint input);
    void sendAudioD(uint input);
    void sendAudioAOut(uint output);
    void sendAudioDOut(uint output);
    void sendAnalyseIn(uint input);
    void sendAnalyseOut(uint output);

    void sendEDIDTo(uint source, uint destination);
    void sendUpdateEDID(uint number);
    void sendVedioSetIn(uint v1, uint v2, uint v3, uint v4, uint v5, uint v6, uint v7, uint v8);
    void sendVedioGetIn(uint input);
    void sendVedioSetOut(uint v1, uint v2, uint v3, uint v4, uint v5, uint v6, uint v7, uint v8);
    void sendVedioGetOut(uint output);
    void sendFanTemp(uint number);
    void sendSwitchToAll(uint input);
    void sendCloseOutput(uint output);
    void sendDownLoadIn(uint card);
    void sendDownLoadOut(uint card);
    void sendDownLoadFPGAIn(uint card);
    void sendDownLoadFPGAOut(uint card);

    // ------------------------------------------------------------------
    // Network commands of the control card and the preview card
    // ------------------------------------------------------------------

    void sendQueryNetPort();
    void sendQueryNetIP();
    void sendQueryNetSubnet();
    void sendQueryNetGateway();
    void sendQueryNetHardwareMac();
    void sendSetNetPort(uint port);
    // These two also leave a developer trace of the command.
    void sendSetNetIP(uint ip1, uint ip2, uint ip3, uint ip4);
    void sendSetNetSubnet(uint m1, uint m2, uint m3, uint m4);
    void sendSetNetGateway(uint g1, uint g2, uint g3, uint g4);
    // The builder sends this one itself, through sendString.
    void sendSetNetHardwareMac(uint mac1, uint mac2, uint mac3, uint mac4, uint mac5, uint mac6);
    void sendNetDefault();

    void sendQueryHSNetPort();
    void sendQueryHSNetIP();
    void sendQueryHSNetSubnet();
    void sendQueryHSNetGateway();
    void sendQueryHSNetHardwareMac();
    void sendSetHSNetPort(uint port);
    void sendSetHSNetIP(uint ip1, uint ip2, uint ip3, uint ip4);
    void sendSetHSNetSubnet(uint m1, uint m2, uint m3, uint m4);
    void sendSetHSNetGateway(uint g1, uint g2, uint g3, uint g4);
    void sendSetHSNetHardwareMac(int mac1, int mac2, int mac3, int mac4, int mac5, int mac6);
    void sendHSNetDefault();

    // ------------------------------------------------------------------
    // Switching, preset, resolution and signal-type commands
    // ------------------------------------------------------------------

    void sendSwitchSingle(uint input, uint output);
    void sendStatusPort(uint port);
    void sendStatus();
    void sendSave(uint preset);
    void sendRecall(uint preset);
    void sendClear(uint preset);
    void sendSetOutResolution(uint output, const QString &resolution);
    void sendSetAllOutResolution(const QString &resolution);
    void sendSetInResolution(uint input, const QString &resolution);
    void sendSetInSignalType(uint input, int signalType);
    void sendSetOutSignalType(uint output, int signalType);

    // ------------------------------------------------------------------
    // Wall queries (the wall and window commands are below)
    // ------------------------------------------------------------------

    void sendQueryScreenMap();
    void sendQueryChildScreenSize();
    void sendQueryRowAndColumn();
    void sendQueryJoint();
    void sendQueryJointOf(uint wall);
    void sendQueryScreenMargin();
    void sendQueryHSResolution();

    // ------------------------------------------------------------------
    // Picture adjustment and card queries
    // ------------------------------------------------------------------

    void sendSetVGAIn(uint input);
    void sendSetVGAOut(uint output);
    void sendSetBright(uint level);
    void sendSetContrast(uint level);
    void sendSetSaturation(uint level);
    void sendSetSharp(uint level);
    void sendSetRed(uint level);
    void sendSetGreen(uint level);
    void sendSetBlue(uint level);

    void sendAutoConfig();
    void sendHPosUp();
    void sendHPosDown();
    void sendVPosUp();
    void sendVPosDown();
    void sendPosReset();
    void sendHSizeUp();
    void sendHSizeDown();
    void sendVSizeUp();
    void sendVSizeDown();
    void sendQueryCardType();         // flushed on TCP
    void sendQueryProtocol();

    // ------------------------------------------------------------------
    // Overlay, stored-plan and IP-card selection commands
    // ------------------------------------------------------------------

    void sendSetColor(int red, int green, int blue);
    void sendSetCharPos(int x, int y);
    void sendSetCharSize(int width, int height);
    void sendCharOpenClose(bool open);
    void sendSetCharInfo(int input, const QString &text);
    void sendQueryColor();
    void sendQueryCharPos();
    void sendQueryCharSize();

    // The device's plan slots. Each returns the link write's result: the
    // bytes written, negative when the write failed, 0 without a link.
    qint64 sendSaveJointPlan(int wall, int plan);
    qint64 sendRecallJointPlan(int wall, int plan);
    qint64 sendClearJointPlan(int wall, int plan);
    void sendCheckJointPlan();
    qint64 sendSaveMatrixPlan(int plan);
    qint64 sendRecallMatrixPlan(int plan);
    qint64 sendClearMatrixPlan(int plan);

    void sendSetIP(int input);
    void sendSetIPOut(int output);

    // ------------------------------------------------------------------
    // Camera control and IP-card network commands
    // ------------------------------------------------------------------

    void sendTurnLeft();
    void sendTurnRight();
    void sendTurnUp();
    void sendTurnDown();
    void sendTurnStop();
    void sendFocusNear();
    void sendFocusFar();

    void sendQueryLocalNet();
    void sendQueryRemoteNet();

    void sendSetLocalIP(uint ip1, uint ip2, uint ip3, uint ip4);
    void sendSetLocalGateway(uint g1, uint g2, uint g3, uint g4);
    void sendSetLocalSubnet(uint m1, uint m2, uint m3, uint m4);
    void sendSetLocalHardwareMac(uint mac1, uint mac2, uint mac3, uint mac4, uint mac5, uint mac6);
    void sendSetGroupIP(uint ip1, uint ip2, uint ip3, uint ip4);
    void sendSetGroupPort(int port);
    void sendSetRemoteIP(uint ip1, uint ip2, uint ip3, uint ip4);
    void sendSetRemoteSubnet(uint m1, uint m2, uint m3, uint m4);
    void sendSetRemoteGateway(uint g1, uint g2, uint g3, uint g4);

    void sendNetAuto();
    void sendSelectOLVENORProtocol();
    void sendSelectRTSPProtocol();

    // ------------------------------------------------------------------
    // Caption commands (the first number is the wall)
    // ------------------------------------------------------------------

    void sendTitleOpen(int wall);
    void sendTitleClose(int wall);
    void sendTitleBackOpen(int wall);
    void sendTitleBackClose(int wall);
    void sendSetTitleBackColor(int wall, int red, int green, int blue);
    void sendSetTitleColor(int wall, int red, int green, int blue);
    void sendTitleLeft(int wall);
    void sendTitleRight(int wall);
    void sendSetTitleSpeed(int wall, int speed);
    void sendSetTitlePosH(int wall, int pos);
    void sendSetTitlePosV(int wall, int pos);
    void sendQueryTitle(int wall);
    void sendSetTitleRight(int wall, int columns);
    void sendTitleStatus(int wall);
    void sendDownLoadTitle(int wall);

    // ------------------------------------------------------------------
    // Switching (input, mode letter, outputs) with pacing
    // ------------------------------------------------------------------

    // Routes input to outputs by the input's card type and the send mode,
    // with the waits a large device needs between commands. An empty list
    // or an input the registry does not know sends nothing.
    void sendSwitch(int input, const QList<int> &outputs);
    // "V" in commands of at most 15 outputs, flushed on TCP. Returns the last
    // write's result (bytes written, or -1 when it failed), -1 without a link.
    int sendSwitchV(int input, QList<int> outputs);
    // One command each for a list that fits the device's command buffer;
    // a longer list goes out in the parts of switchListParts, paced like the
    // "V" groups. Only "T" is flushed on TCP.
    void sendSwitchR(int first, QList<int> list);
    void sendSwitchS(int first, QList<int> list);
    void sendSwitchQ(int first, QList<int> list);
    void sendSwitchF(int first, QList<int> list);
    void sendSwitchT(int first, QList<int> list);

    // Outputs per "V" command, and per part of a list too long for one command.
    static constexpr int kOutputsPerCommand = 15;
    // The lists in which a switch list goes out behind the number first and
    // one letter (R, S, Q, F or T): the whole list when its command and the
    // zero byte after it fit the device's command buffer, else consecutive
    // parts of at most kOutputsPerCommand outputs, in the list's order.
    static QList<QList<int>> switchListParts(int first, const QList<int> &list);

    // ------------------------------------------------------------------
    // Wall and window commands: sent only while the device carries a splice
    // card, and each one written to the splice-command log with the link
    // it went over ("Net Send" / "Serial Send"). x and y may be negative.
    // ------------------------------------------------------------------

    void sendSetScreenMap(uint wall, uint screen, uint output);
    void sendSetChildScreenSize(uint wall, uint width, uint height);
    void sendSetRowAndColumn(uint wall, uint rows, uint columns);
    void sendJointDefault();
    void sendSetScreenMargin(uint wall, uint margin);
    void sendOpenWindow(uint wall, uint windowId, uint input, uint layer,
                        int x, int y, uint width, uint height);
    void sendMoveWindow(uint wall, uint windowId, int x, int y);
    void sendResizeWindow(uint wall, uint windowId, int x, int y, uint width, uint height);
    void sendSetWindowLayer(uint wall, uint windowId, uint layer);
    void sendCloseWindow(uint wall, uint windowId);

    CTcpClient *m_pTcpClient = nullptr;       // not owned
    CSerialClient *m_pSerialClient = nullptr; // not owned

private:
    enum Flush { NoFlush, FlushTcp };
    enum class Link { None, Tcp, Serial };
    using Codec = CProtocolCodec;   // the builders the senders call
    using SwitchBuilder = int (CProtocolCodec::*)(char *, uint, const QList<int> &);

    // One switch command per part, with the group wait of a large device
    // between parts; returns the last write's result.
    int sendSwitchParts(Flush flush, SwitchBuilder build, int first,
                        const QList<QList<int>> &parts);

    Link currentLink() const;
    // Writes n bytes to the link in use and returns the write's result; -1
    // when there is no link or nothing to write (a refused command).
    qint64 writeToLink(const char *data, qint64 n, Flush flush);

    // The shared write path: a zeroed buffer, a temporary codec, one builder
    // call (a codec member or a callable taking the codec and the buffer),
    // then the write.
    template <typename Builder, typename... Args>
    qint64 sendBuilt(Flush flush, Builder &&build, Args &&...args)
    {
        char buf[CProtocolCodec::kCommandBufferSize] = {};
        int n = 0;
        {
            CProtocolCodec codec;
            n = std::invoke(std::forward<Builder>(build), codec, buf, std::forward<Args>(args)...);
        }
        return writeToLink(buf, n, flush);
    }

    // The plan-slot write path: built and echoed like any command, and the
    // write's result, with 0 (not -1) when no link is set.
    template <typename Builder, typename... Args>
    qint64 sendSlotCommand(Builder &&build, Args &&...args)
    {
        const qint64 written = sendBuilt(NoFlush, std::forward<Builder>(build),
                                         std::forward<Args>(args)...);
        return currentLink() == Link::None ? 0 : written;
    }

    // The gated and logged write path of the wall and window commands.
    template <typename Builder, typename... Args>
    void sendSpliceBuilt(Builder &&build, Args &&...args)
    {
        if (!spliceCardPresent())
            return;
        char buf[CProtocolCodec::kCommandBufferSize] = {};
        int n = 0;
        {
            CProtocolCodec codec;
            n = std::invoke(std::forward<Builder>(build), codec, buf, std::forward<Args>(args)...);
        }
        writeSpliceCommand(buf, n);
    }
    static bool spliceCardPresent();
    void writeSpliceCommand(const char *buf, int n);
};

extern CBaseHost *g_pBaseHost;
