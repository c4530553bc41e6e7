#pragma once
// The device's text protocol: one builder per device command and the model
// table. A caller zeroes a command buffer of kCommandBufferSize bytes, makes a
// temporary codec, calls one builder and writes the returned number of bytes
// to the link. Every builder but the heartbeat echoes its text through
// CCodecNotifier::instance()->si_setMonitorSendCommand before it returns.
//
// A builder refuses (returns 0, writes nothing, echoes nothing, leaves a
// developer trace) when it gets no buffer or when its command and the zero
// byte after it would not fit into the buffer; a command is never cut short.

#include "protocol/receivering.h"
#include "protocol/replyfields.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CProtocolCodec
{
public:
    // ------------------------------------------------------------------
    // Construction and the model table
    // ------------------------------------------------------------------

    // Size of the caller's command buffer.
    static constexpr int kCommandBufferSize = 1024;

    CProtocolCodec();
    ~CProtocolCodec();

    // Model-number text ("800", "1600", ... "28800") to the device's port count.
    const QMap<QString, int> &modelPortCounts() const { return m_mapModelPortCount; }

    // ------------------------------------------------------------------
    // Device query and maintenance commands
    // ------------------------------------------------------------------

    int buildQueryType(char *buf);
    int buildQueryVersion(char *buf);
    int buildBellOff(char *buf);
    int buildBellOn(char *buf);
    int buildMessageOff(char *buf);
    int buildMessageOn(char *buf);
    int buildLock(char *buf);
    int buildUnlock(char *buf);               // returns 10: the zero byte goes out too
    int buildScanPortResolution(char *buf);
    int buildScanPortType(char *buf);
    int buildAllTemperatureIn(char *buf);
    int buildAllTemperatureOut(char *buf);
    int buildDefault(char *buf);
    int buildAllDefaultIn(char *buf);
    int buildAllDefaultOut(char *buf);
    int buildUpdateEnd(char *buf);
    int buildDemo(char *buf);
    int buildAllHash(char *buf);
    int buildAllAnalyseOut(char *buf);
    int buildAllAnalyseIn(char *buf);
    int buildCloseAllOutputs(char *buf);
    int buildDownLoadCode(char *buf);
    int buildEnd(char *buf);

    int buildReadInResolution(char *buf, uint input);
    int buildReadOutResolution(char *buf, uint output);
    int buildReadInType(char *buf, uint input);
    int buildReadOutType(char *buf, uint output);
    int buildTemperatureIn(char *buf, uint input);
    int buildTemperatureOut(char *buf, uint output);
    int buildDefaultIn(char *buf, uint input);
    int buildDefaultOut(char *buf, uint output);
    int buildControlIn(char *buf, uint input);
    int buildControlOut(char *buf, uint output);
    int buildAudioA(char *buf, uint input);
    int buildAudioD(char *buf, uint input);
    int buildAudioAOut(char *buf, uint output);
    int buildAudioDOut(char *buf, uint output);
    int buildAnalyseIn(char *buf, uint input);
    int buildAnalyseOut(char *buf, uint output);

    int buildEDIDTo(char *buf, uint source, uint destination);
    int buildUpdateEDID(char *buf, uint number);
    int buildVedioSetIn(char *buf, uint v1, uint v2, uint v3, uint v4,
                        uint v5, uint v6, uint v7, uint v8);
    int buildVedioGetIn(char *buf, uint input);
    int buildVedioSetOut(char *buf, uint v1, uint v2, uint v3, uint v4,
                         uint v5, uint v6, uint v7, uint v8);
    int buildVedioGetOut(char *buf, uint output);
    int buildFanTemp(char *buf, uint number);
    int buildSwitchToAll(char *buf, uint input);
    int buildCloseOutput(char *buf, uint output);
    int buildDownLoadIn(char *buf, uint card);
    int buildDownLoadOut(char *buf, uint card);
    int buildDownLoadFPGAIn(char *buf, uint card);
    int buildDownLoadFPGAOut(char *buf, uint card);

    // ------------------------------------------------------------------
    // Network commands of the control card and the preview card
    // ------------------------------------------------------------------

    int buildQueryNetPort(char *buf);
    int buildQueryNetIP(char *buf);
    int buildQueryNetSubnet(char *buf);
    int buildQueryNetGateway(char *buf);
    int buildQueryNetHardwareMac(char *buf);
    int buildSetNetPort(char *buf, uint port);
    int buildSetNetIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4);
    int buildSetNetSubnet(char *buf, uint m1, uint m2, uint m3, uint m4);
    int buildSetNetGateway(char *buf, uint g1, uint g2, uint g3, uint g4);
    // Takes no buffer: raises CCodecNotifier::si_sendStringRequested with the
    // text (the send facade writes it to the link), then echoes it; returns
    // the text length.
    int buildSetNetHardwareMac(uint mac1, uint mac2, uint mac3,
                               uint mac4, uint mac5, uint mac6);
    int buildNetDefault(char *buf);           // returns 14: the zero byte goes out too

    int buildQueryHSNetPort(char *buf);
    int buildQueryHSNetIP(char *buf);
    int buildQueryHSNetSubnet(char *buf);
    int buildQueryHSNetGateway(char *buf);
    int buildQueryHSNetHardwareMac(char *buf);
    int buildSetHSNetPort(char *buf, uint port);
    int buildSetHSNetIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4);
    int buildSetHSNetSubnet(char *buf, uint m1, uint m2, uint m3, uint m4);
    int buildSetHSNetGateway(char *buf, uint g1, uint g2, uint g3, uint g4);
    // Each octet as two upper-case hexadecimal digits.
    int buildSetHSNetHardwareMac(char *buf, int mac1, int mac2, int mac3,
                                 int mac4, int mac5, int mac6);
    int buildHSNetDefault(char *buf);         // returns 16: the zero byte goes out too

    // ------------------------------------------------------------------
    // Switching, preset, resolution and signal-type commands
    // ------------------------------------------------------------------

    // Input, mode letter, the outputs joined by "," and ".". An empty list
    // is refused (there is no command without an output).
    int buildSwitchV(char *buf, uint input, const QList<uint> &outputs);
    int buildSwitchR(char *buf, uint input, const QList<uint> &outputs);
    int buildSwitchS(char *buf, uint input, const QList<uint> &outputs);
    int buildSwitchQ(char *buf, uint input, const QList<uint> &outputs);
    int buildSwitchF(char *buf, uint input, const QList<uint> &outputs);
    int buildSwitchT(char *buf, uint input, const QList<uint> &outputs);
    // The senders keep their output lists as ints; each is written unsigned.
    int buildSwitchV(char *buf, uint input, const QList<int> &outputs);
    int buildSwitchR(char *buf, uint input, const QList<int> &outputs);
    int buildSwitchS(char *buf, uint input, const QList<int> &outputs);
    int buildSwitchQ(char *buf, uint input, const QList<int> &outputs);
    int buildSwitchF(char *buf, uint input, const QList<int> &outputs);
    int buildSwitchT(char *buf, uint input, const QList<int> &outputs);

    int buildSwitchSingle(char *buf, uint input, uint output);
    int buildStatusPort(char *buf, uint port);
    int buildStatus(char *buf);
    int buildSave(char *buf, uint preset);
    int buildRecall(char *buf, uint preset);
    int buildClear(char *buf, uint preset);
    // The resolution text goes out unchanged, as Latin-1 bytes.
    int buildSetOutResolution(char *buf, uint output, const QString &resolution);
    int buildSetAllOutResolution(char *buf, const QString &resolution);
    int buildSetInResolution(char *buf, uint input, const QString &resolution);
    int buildSetInSignalType(char *buf, uint input, int signalType);
    int buildSetOutSignalType(char *buf, uint output, int signalType);

    // 0 "VGA", 1 "YUV", 2 "YC", 3 "CV"; any other code the empty text.
    static QString signalTypeName(int signalType);

    // ------------------------------------------------------------------
    // Wall and window commands, wall queries, heartbeat and raw text
    // ------------------------------------------------------------------

    int buildSetScreenMap(char *buf, uint wall, uint screen, uint output);
    int buildSetChildScreenSize(char *buf, uint wall, uint width, uint height);
    int buildSetRowAndColumn(char *buf, uint wall, uint rows, uint columns);
    int buildJointDefault(char *buf);
    int buildSetScreenMargin(char *buf, uint wall, uint margin);
    int buildOpenWindow(char *buf, uint wall, uint windowId, uint input, uint layer,
                        int x, int y, uint width, uint height);
    int buildMoveWindow(char *buf, uint wall, uint windowId, int x, int y);
    int buildResizeWindow(char *buf, uint wall, uint windowId, int x, int y,
                          uint width, uint height);
    int buildSetWindowLayer(char *buf, uint wall, uint windowId, uint layer);
    int buildCloseWindow(char *buf, uint wall, uint windowId);

    int buildQueryScreenMap(char *buf);
    int buildQueryChildScreenSize(char *buf);
    int buildQueryRowAndColumn(char *buf);
    int buildQueryJoint(char *buf);
    int buildQueryJointOf(char *buf, uint wall);
    int buildQueryScreenMargin(char *buf);
    int buildQueryHSResolution(char *buf);
    int buildHeartBeat(char *buf);            // the one command that is not echoed
    // The caller's text as Latin-1 bytes ("?" for other characters), nothing added.
    int buildRawCommand(char *buf, const QString &text);

    // ------------------------------------------------------------------
    // Picture adjustment and card queries
    // ------------------------------------------------------------------

    int buildSetVGAIn(char *buf, uint input);
    int buildSetVGAOut(char *buf, uint output);
    int buildSetBright(char *buf, uint level);
    int buildSetContrast(char *buf, uint level);
    int buildSetSaturation(char *buf, uint level);
    int buildSetSharp(char *buf, uint level);
    int buildSetRed(char *buf, uint level);
    int buildSetGreen(char *buf, uint level);
    int buildSetBlue(char *buf, uint level);

    int buildAutoConfig(char *buf);
    int buildHPosUp(char *buf);
    int buildHPosDown(char *buf);
    int buildVPosUp(char *buf);
    int buildVPosDown(char *buf);
    int buildPosReset(char *buf);
    int buildHSizeUp(char *buf);
    int buildHSizeDown(char *buf);
    int buildVSizeUp(char *buf);
    int buildVSizeDown(char *buf);
    int buildQueryCardType(char *buf);
    int buildQueryProtocol(char *buf);

    // ------------------------------------------------------------------
    // Overlay, stored-plan and IP-card selection commands
    // ------------------------------------------------------------------

    int buildSetColor(char *buf, int red, int green, int blue);
    int buildSetCharPos(char *buf, int x, int y);
    int buildSetCharSize(char *buf, int width, int height);
    int buildCharOpenClose(char *buf, bool open);
    int buildSetCharInfo(char *buf, int input, const QString &text);
    int buildQueryColor(char *buf);
    int buildQueryCharPos(char *buf);
    int buildQueryCharSize(char *buf);

    int buildSaveJointPlan(char *buf, int wall, int plan);
    int buildRecallJointPlan(char *buf, int wall, int plan);
    int buildClearJointPlan(char *buf, int wall, int plan);
    int buildCheckJointPlan(char *buf);
    int buildSaveMatrixPlan(char *buf, int plan);
    int buildRecallMatrixPlan(char *buf, int plan);
    int buildClearMatrixPlan(char *buf, int plan);

    int buildSetIP(char *buf, int input);
    int buildSetIPOut(char *buf, int output);

    // ------------------------------------------------------------------
    // Camera control and IP-card network commands
    // ------------------------------------------------------------------

    int buildTurnLeft(char *buf);
    int buildTurnRight(char *buf);
    int buildTurnUp(char *buf);
    int buildTurnDown(char *buf);
    int buildTurnStop(char *buf);
    int buildFocusNear(char *buf);
    int buildFocusFar(char *buf);

    int buildQueryLocalNet(char *buf);
    int buildQueryRemoteNet(char *buf);

    int buildSetLocalIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4);
    int buildSetLocalGateway(char *buf, uint g1, uint g2, uint g3, uint g4);
    int buildSetLocalSubnet(char *buf, uint m1, uint m2, uint m3, uint m4);
    int buildSetLocalHardwareMac(char *buf, uint mac1, uint mac2, uint mac3,
                                 uint mac4, uint mac5, uint mac6);
    int buildSetGroupIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4);
    int buildSetGroupPort(char *buf, int port);
    int buildSetRemoteIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4);
    int buildSetRemoteSubnet(char *buf, uint m1, uint m2, uint m3, uint m4);
    int buildSetRemoteGateway(char *buf, uint g1, uint g2, uint g3, uint g4);

    int buildNetAuto(char *buf);
    int buildSelectOLVENORProtocol(char *buf);
    int buildSelectRTSPProtocol(char *buf);

    // ------------------------------------------------------------------
    // Caption commands (the first number is the wall)
    // ------------------------------------------------------------------

    int buildTitleOpen(char *buf, int wall);
    int buildTitleClose(char *buf, int wall);
    int buildTitleBackOpen(char *buf, int wall);
    int buildTitleBackClose(char *buf, int wall);
    int buildSetTitleBackColor(char *buf, int wall, int red, int green, int blue);
    int buildSetTitleColor(char *buf, int wall, int red, int green, int blue);
    int buildTitleLeft(char *buf, int wall);
    int buildTitleRight(char *buf, int wall);
    int buildSetTitleSpeed(char *buf, int wall, int speed);
    int buildSetTitlePosH(char *buf, int wall, int pos);
    int buildSetTitlePosV(char *buf, int wall, int pos);
    int buildQueryTitle(char *buf, int wall);
    int buildSetTitleRight(char *buf, int wall, int columns);
    int buildTitleStatus(char *buf, int wall);
    int buildDownLoadTitle(char *buf, int wall);

    // ------------------------------------------------------------------
    // Reply parsers
    //
    // Each parser recognises one device reply at the read index of the
    // receive ring (see protocol/receivering.h): it gets the ring's first
    // byte, the read index by reference and the write index, and answers
    // PARSE_MATCHED (outputs written, read index moved onto or past the
    // reply's closing byte), PARSE_MISMATCH (nothing written; the read index
    // moves only where a reply resynchronises) or PARSE_INCOMPLETE (more
    // bytes are needed). None answers PARSE_INCOMPLETE once
    // kMaxUndecidedReplyBytes are unread.
    // ------------------------------------------------------------------

    static constexpr quint32 kRingSize = ::kRingSize;

    // Identity replies: the port count from the model text (4 characters:
    // its first 2 as a number, 6 characters: its first 3, otherwise 72);
    // read index onto the '>'.
    PARSERESULT parseZELKAROReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, int &portCount);
    PARSERESULT parseBRENMORReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, int &portCount);
    // "<Ver" + at most 5 characters + ">"; read index past the '>'.
    PARSERESULT parseVersionReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, QString &version);

    // Acknowledgements (fixed texts; read index past the reply).
    PARSERESULT parseSetResolutionSucceedReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex);
    PARSERESULT parseSetSucceedReply(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex);
    PARSERESULT parseSetIPNetworkSucceedReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex);
    PARSERESULT parseBellOffReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex);
    PARSERESULT parseBellOnReply(const unsigned char *ring, quint32 &readIndex,
                                 quint32 writeIndex);
    PARSERESULT parseMessageOffReply(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex);
    PARSERESULT parseMessageOnReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex);
    PARSERESULT parseLockReply(const unsigned char *ring, quint32 &readIndex,
                               quint32 writeIndex);
    PARSERESULT parseUnlockReply(const unsigned char *ring, quint32 &readIndex,
                                 quint32 writeIndex);
    PARSERESULT parseDemoReply(const unsigned char *ring, quint32 &readIndex,
                               quint32 writeIndex);
    PARSERESULT parsePortSignalSetSucceedReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex);
    PARSERESULT parseSetNetworkSucceedReply(const unsigned char *ring, quint32 &readIndex,
                                            quint32 writeIndex);

    // Network values of the control card and the preview card: the value as
    // the device wrote it; read index past the '>'.
    PARSERESULT parseNetPortReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, QString &port);
    PARSERESULT parseNetIPReply(const unsigned char *ring, quint32 &readIndex,
                                quint32 writeIndex, QString &address);
    PARSERESULT parseNetSubnetReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, QString &mask);
    PARSERESULT parseNetGatewayReply(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex, QString &address);
    PARSERESULT parseHSNetPortReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, QString &port);
    PARSERESULT parseHSNetIPReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, QString &address);
    PARSERESULT parseHSNetSubnetReply(const unsigned char *ring, quint32 &readIndex,
                                      quint32 writeIndex, QString &mask);
    PARSERESULT parseHSNetGatewayReply(const unsigned char *ring, quint32 &readIndex,
                                       quint32 writeIndex, QString &address);
    PARSERESULT parseHSNetHardwareMacReply(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex, QString &mac);

    // Heartbeat, port-scan frame, preview-card resolution, link card type,
    // not online, EDID and protocol version.
    PARSERESULT parseHeartBeatReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex);
    PARSERESULT parsePortStartScanningReply(const unsigned char *ring, quint32 &readIndex,
                                            quint32 writeIndex);
    PARSERESULT parsePortStopScanningReply(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex);
    PARSERESULT parseHSResolutionReply(const unsigned char *ring, quint32 &readIndex,
                                       quint32 writeIndex, QString &resolution);
    // 2 preview card, 1 control card, 0 anything else (what the type means
    // for the program: applyLinkCardType).
    PARSERESULT parseCardTypeReply(const unsigned char *ring, quint32 &readIndex,
                                   quint32 writeIndex, int &cardType);
    PARSERESULT parseNotOnlineReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex);
    // The whole block from "<EDID Start/" through "/EDID End>", as received.
    PARSERESULT parseEDIDReply(const unsigned char *ring, quint32 &readIndex,
                               quint32 writeIndex, QByteArray &block);
    PARSERESULT parseSetEDIDFailedReply(const unsigned char *ring, quint32 &readIndex,
                                        quint32 writeIndex);
    PARSERESULT parseSetEDIDSucceedReply(const unsigned char *ring, quint32 &readIndex,
                                         quint32 writeIndex);
    PARSERESULT parseUpdateEDIDSucceedReply(const unsigned char *ring, quint32 &readIndex,
                                            quint32 writeIndex);
    PARSERESULT parseProtocolVersionReply(const unsigned char *ring, quint32 &readIndex,
                                          quint32 writeIndex, float &version);

    // IP-card network replies; addresses come with ',' and are handed on
    // dotted. Read index past the '>'.
    PARSERESULT parseLocalIPReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, QString &address);
    PARSERESULT parseLocalSubnetReply(const unsigned char *ring, quint32 &readIndex,
                                      quint32 writeIndex, QString &mask);
    PARSERESULT parseLocalGatewayReply(const unsigned char *ring, quint32 &readIndex,
                                       quint32 writeIndex, QString &address);
    PARSERESULT parseRemoteIPReply(const unsigned char *ring, quint32 &readIndex,
                                   quint32 writeIndex, QString &address);
    PARSERESULT parseRemoteSubnetReply(const unsigned char *ring, quint32 &readIndex,
                                       quint32 writeIndex, QString &mask);
    PARSERESULT parseRemoteGatewayReply(const unsigned char *ring, quint32 &readIndex,
                                        quint32 writeIndex, QString &address);
    PARSERESULT parseGroupIPReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, QString &address);
    PARSERESULT parseGroupPortReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, QString &port);
    PARSERESULT parseNetAutoReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex);
    PARSERESULT parseOLVENORProtocolReply(const unsigned char *ring, quint32 &readIndex,
                                          quint32 writeIndex);
    PARSERESULT parseRTSPProtocolReply(const unsigned char *ring, quint32 &readIndex,
                                       quint32 writeIndex);

    // The firmware loader's prompts and XMODEM control bytes (no operation of
    // the program offers the ring to these; the firmware upgrade matches on
    // its own port).
    PARSERESULT parseEnterUpdateArrowsReply(const unsigned char *ring, quint32 &readIndex,
                                            quint32 writeIndex);
    PARSERESULT parseEnterUpdateReply(const unsigned char *ring, quint32 &readIndex,
                                      quint32 writeIndex);
    PARSERESULT parsePromptByte(const unsigned char *ring, quint32 &readIndex,
                                quint32 writeIndex);
    PARSERESULT parseXmodemStartByte(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex);
    PARSERESULT parseXmodemAck(const unsigned char *ring, quint32 &readIndex,
                               quint32 writeIndex);
    PARSERESULT parseXmodemNak(const unsigned char *ring, quint32 &readIndex,
                               quint32 writeIndex);
    PARSERESULT parseXmodemCan(const unsigned char *ring, quint32 &readIndex,
                               quint32 writeIndex);

    // ------------------------------------------------------------------
    // Resolution and card-type name tables
    // ------------------------------------------------------------------

    // Rewrites a resolution text as the device reports it ("1024x0768x60Hz")
    // into the program's form ("1024x768x60Hz") and returns its code (0 to
    // 29; 0 leaves the text unchanged).
    static int normalizeResolutionText(QString &text);
    // Short display name of a card-type code; "unknow" for codes without one.
    static QString cardTypeName(int cardType);
    // Card-type code of a card name as the device reports it (exact match; 0
    // when unknown).
    static int cardTypeCode(const QString &cardName);
    // True for the name of a splice card: one containing "PJ-" anywhere,
    // whether or not the table knows it.
    static bool namesSpliceCard(const QString &cardName);

    // ------------------------------------------------------------------
    // Caption replies, splice replies, device state replies and the port
    // report. Offsets count from the reply's first byte; "onto" leaves the
    // read index on the closing byte (the caller drops it), "past" moves it
    // behind. Outputs that a reply leaves unchanged keep the caller's values.
    // ------------------------------------------------------------------

    using MacRecord = ReplyFields::MacRecord;

    // Caption flags: the keyword and two bytes that are not examined (13, 14,
    // 17 or 18 bytes in all); a match sets the flag to true.
    PARSERESULT parseTitleOpenReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, bool &flag);
    PARSERESULT parseTitleCloseReply(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex, bool &flag);
    PARSERESULT parseTitleBackOpenReply(const unsigned char *ring, quint32 &readIndex,
                                        quint32 writeIndex, bool &flag);
    PARSERESULT parseTitleBackCloseReply(const unsigned char *ring, quint32 &readIndex,
                                         quint32 writeIndex, bool &flag);
    PARSERESULT parseTitleLeftReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, bool &flag);
    PARSERESULT parseTitleRightReply(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex, bool &flag);
    // Caption values: the keyword, one or two bytes that are skipped, the
    // value, '>'; read index past the '>'. A '>' among the skipped bytes
    // leaves no value: a mismatch.
    PARSERESULT parseTitleSpeedReply(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex, int &speed);
    PARSERESULT parseTitlePosHReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, int &posH);
    PARSERESULT parseTitlePosVReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, int &posV);
    PARSERESULT parseTitleWideReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, int &wide);
    // Caption colours: r "," g "," b; other part counts match and leave the
    // outputs unchanged.
    PARSERESULT parseTitleColorReply(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex, int &red, int &green, int &blue);
    PARSERESULT parseTitleBackColorReply(const unsigned char *ring, quint32 &readIndex,
                                         quint32 writeIndex, int &red, int &green, int &blue);

    // Splice replies. The margin and the rows and columns are checked: a value
    // out of range is corrected and the corrected setting is asked of the send
    // facade (CCodecNotifier::si_requestSetScreenMargin /
    // si_requestSetRowAndColumn): before the parser returns, or, during a
    // pass of the analysis thread, at the reply's place among the pass's
    // effects on the GUI thread (raiseInMatchOrder); the facade sends it on
    // the GUI thread while the device carries a splice card.
    // "<MARGIN" wall "," pixels ">", past the '>'; not two parts: a mismatch.
    PARSERESULT parseScreenMarginReply(const unsigned char *ring, quint32 &readIndex,
                                       quint32 writeIndex, int &wall, int &pixels);
    // "<SIZE" wall "," width "," height ">", onto the '>'; a width or height
    // below 1 becomes 800 or 600.
    PARSERESULT parseChildScreenSizeReply(const unsigned char *ring, quint32 &readIndex,
                                          quint32 writeIndex, int &wall, int &width,
                                          int &height);
    // "<VIR" wall "," rows "," columns ">", onto the '>'.
    PARSERESULT parseRowAndColumnReply(const unsigned char *ring, quint32 &readIndex,
                                       quint32 writeIndex, uint &wall, uint &rows,
                                       uint &columns);
    // "<MAP" wall "," screen index "," output ">", onto the '>'.
    PARSERESULT parseScreenMapReply(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, int &wall, int &screenIndex,
                                    int &output);
    // "<OPEN" and eight values joined by ",", onto the '>'; the list becomes
    // the eight texts (wall first).
    PARSERESULT parseOpenWindowReply(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex, QStringList &window);
    // "<PJStatus" wall digit, a separator, the plans joined by ",", '>'; past
    // the '>'. "<PJStatus" digit ">" matches and leaves the outputs unchanged.
    PARSERESULT parseJointPlanStatusReply(const unsigned char *ring, quint32 &readIndex,
                                          quint32 writeIndex, int &wall, QStringList &plans);

    // Model replies: the device's port count from the model table; onto the
    // '>'. An unknown "<QVR" model of 3 to 5 characters is a mismatch.
    PARSERESULT parseZLKModelReply(const unsigned char *ring, quint32 &readIndex,
                                   quint32 writeIndex, int &portCount);
    PARSERESULT parseQVRModelReply(const unsigned char *ring, quint32 &readIndex,
                                   quint32 writeIndex, int &portCount);
    // Character overlay: past the '>'; a wrong number of values is a mismatch.
    PARSERESULT parseColorReply(const unsigned char *ring, quint32 &readIndex,
                                quint32 writeIndex, int &red, int &green, int &blue);
    PARSERESULT parseCharPosReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, int &x, int &y);
    PARSERESULT parseCharSizeReply(const unsigned char *ring, quint32 &readIndex,
                                   quint32 writeIndex, int &width, int &height);
    // "<Resolution/" port "/" In-or-Out "/" text ">", onto the '>'; the text
    // in the program's form with its resolution code.
    PARSERESULT parseResolutionReply(const unsigned char *ring, quint32 &readIndex,
                                     quint32 writeIndex, int &port, int &direction,
                                     int &resolutionCode, QString &resolution);
    // "<Temp/[" first "," last "]/" In-or-Out "/" value ">", onto the '>'.
    PARSERESULT parseTemperatureReply(const unsigned char *ring, quint32 &readIndex,
                                      quint32 writeIndex, int &firstPort, int &lastPort,
                                      int &direction, float &temperature);
    // "<Audio/" port "/" status ">", onto the '>'.
    PARSERESULT parseAudioStatusReply(const unsigned char *ring, quint32 &readIndex,
                                      quint32 writeIndex, int &port, int &status);
    // MAC addresses of the control card ("<SHAR:", numbers joined by '.') and
    // of an IP card ("<LocalSHAR", joined by ','), or hexadecimal joined by
    // ':'; past the '>'.
    PARSERESULT parseNetHardwareMacReply(const unsigned char *ring, quint32 &readIndex,
                                         quint32 writeIndex, MacRecord &mac);
    PARSERESULT parseLocalHardwareMacReply(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex, MacRecord &mac);
    // Switch echoes: letters ":" a "->" b ";", onto the ';'. first is a and
    // second b, except for "T:", whose first is b and second a.
    PARSERESULT parseSwitchVReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, int &first, int &second);
    PARSERESULT parseSwitchRSReply(const unsigned char *ring, quint32 &readIndex,
                                   quint32 writeIndex, int &first, int &second);
    PARSERESULT parseSwitchTSReply(const unsigned char *ring, quint32 &readIndex,
                                   quint32 writeIndex, int &first, int &second);
    PARSERESULT parseSwitchTSReply2(const unsigned char *ring, quint32 &readIndex,
                                    quint32 writeIndex, int &first, int &second);
    PARSERESULT parseSwitchTRReply(const unsigned char *ring, quint32 &readIndex,
                                   quint32 writeIndex, int &first, int &second);
    PARSERESULT parseSwitchTReply(const unsigned char *ring, quint32 &readIndex,
                                  quint32 writeIndex, int &first, int &second);

    // The MAC text the network dialogs show ("%02X:%02X:%02X:%02X:%02X:%02X").
    static QString macText(const MacRecord &mac);

    // One port of a port scan: "<Port /" port "/" direction "/" card name "/"
    // MCU version "/" FPGA version ">", onto the '>'. The card name goes
    // through cardTypeCode. spliceCard tells whether the report shows that
    // the device has a splice card (a card name with "PJ-", or a splice
    // output card, above 50, on a port above 0); a report without its five
    // parts names no card and sets it to false (what it means for the
    // program: applySpliceCardFound).
    PARSERESULT parsePortReply(const unsigned char *ring, quint32 &readIndex,
                               quint32 writeIndex, int &port, int &direction, int &cardType,
                               QString &mcuVersion, QString &fpgaVersion, bool &spliceCard);

    // ------------------------------------------------------------------
    // Reply notifications: the parsed values handed to the main window and
    // its dialogs through the signals of CCodecNotifier::instance(). Called
    // by the reply-analysis pass; safe from any thread. The three that touch
    // objects of the GUI thread (updatePortTemperature, notifyOutInterface,
    // notifySpliceHSResolution) carry their effect out there as a queued
    // call (runOnGuiThread), in call order.
    // ------------------------------------------------------------------

    void notifyChildScreenSize(uint wall, uint width, uint height);
    void notifyRowAndColumn(uint wall, uint rows, uint columns);
    void notifyOutputNumber(int wall, int screenIndex, int output);
    void notifyInAndOutResolution(int port, int direction, int resolutionCode,
                                  const QString &resolution);
    void notifyAudioStatus(int port, int status);
    // Stores the temperature in the input (kind 1) or output (kind 2)
    // records of the ports firstPort to lastPort; no signal.
    void updatePortTemperature(int firstPort, int lastPort, int kind, float temperature);
    void notifyDlgIPSettingPort(bool previewCard, const QString &text);
    void notifyDlgIPSettingNetIP(bool previewCard, const QString &text);
    void notifyDlgIPSettingNetSubnet(bool previewCard, const QString &text);
    void notifyDlgIPSettingNetGateway(bool previewCard, const QString &text);
    void notifyDlgIPSettingNetHardwareMac(bool previewCard, const QString &text);
    void notifyLinkCardType(int type);
    // Hands the preview-card resolution to the splice dialog.
    void notifySpliceHSResolution(const QString &text);
    void notifyScreenMarginPix(int wall, int pixels);
    void notifyInitRGB(int red, int green, int blue);
    void notifyInitPosition(int x, int y);
    void notifyInitSize(int width, int height);
    void notifyDlgIpCardSettingLocalIp(const QString &text);
    void notifyDlgIpCardSettingLocalSubnet(const QString &text);
    void notifyDlgIpCardSettingLocalGateway(const QString &text);
    void notifyDlgIpCardSettingLocalHardwareMac(const QString &text);
    void notifyDlgIpCardSettingLongDistanceNetIP(const QString &text);
    void notifyDlgIpCardSettingLongDistanceNetSubnet(const QString &text);
    void notifyDlgIpCardSettingLongDistanceNetGateway(const QString &text);
    void notifyDlgIpCardSettingLongDistanceNetGroupIP(const QString &text);
    void notifyDlgIpCardSettingLongDistanceNetGroupPort(const QString &text);
    void notifyDlgIpCardSettingLongDistanceAutoSearch();
    // 0 or 1; any other protocol is not passed on.
    void notifyDlgIpCardSettingLongDistanceProtocol(int protocol);
    void notifySliceStatus(const QStringList &window);
    void notifyPlanJointDevSaveStatus(int wall, const QStringList &plans);
    // A switch of input nIn to output nOut: the first preview tile fed by
    // nOut shows nIn (with its name as title); without such a tile the main
    // window is told (si_updateOutInterface). Negative numbers do nothing.
    void notifyOutInterface(int nIn, int nOut);

    // What a model reply means for the program (portCount from the parser,
    // family 1 for "<ZLK", 2 for "<QVR"): CAppStatus portLimit (the port
    // count plus one), deviceAnswered and deviceFamily are stored first, then
    // si_updateMatrixPlanDev (only for 288 ports), si_updateBtnRefreshTimer
    // and si_sendCommandGetInfo are emitted, so that their slots see the
    // new state. Runs on the calling thread (the stores are atomic).
    void applyModelReply(int portCount, int family);
    // What a card-type reply (type from the parser) means for the program:
    // g_nLinkCardType takes the type, and a type other than 0 is then passed
    // on to the card-type label (notifyLinkCardType). On the GUI thread.
    void applyLinkCardType(int type);
    // A port report named a splice card: the wall and window commands go out
    // from now on (CAppStatus::spliceCardPresent, until a disconnect). On the
    // GUI thread.
    void applySpliceCardFound();

    // ------------------------------------------------------------------
    // Port scan. The pass calls beginPortScan on "<Port/StartScanning>",
    // addScannedPort for each port report and applyPortScanResult on
    // "<Port/StopScanning>". Each is safe from any thread and carries its
    // work out on the GUI thread (runOnGuiThread), in call order: the
    // usable-port registry, the input and output registries, tree items and
    // preview tiles belong to that thread.
    // ------------------------------------------------------------------

    // Empties the usable-port registry's lists and maps (CUsablePortMgr::clear)
    // and sets the preview panel's tile counter back, so that the scan's
    // first preview output feeds the first tile.
    void beginPortScan();
    // Registers one reported port (note the order of the two version texts):
    // inputs and outputs get a record each (splice output cards, above 50,
    // listed apart); a preview output card (13) feeds the next preview tile
    // instead. A port of 0 or less is ignored.
    void addScannedPort(int port, int direction, int cardType, const QString &fpgaVersion,
                        const QString &mcuVersion);
    // Merges the scan with the input tree and the matrix view: where they
    // agree the existing records take the scanned card data, where they
    // differ the main window is told to rebuild (si_reloadTreeSignal and
    // si_updateVideoPreview, si_updateMainView); also shows or hides the
    // preview area (si_showVideoPreviewArea).
    void applyPortScanResult();

private:
    QMap<QString, int> m_mapModelPortCount;
};
