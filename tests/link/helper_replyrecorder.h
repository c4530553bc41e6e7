/*
 * Collects everything the reply path causes into one ordered text log for the analysis-thread
 * tests. Recorder connects one lambda per listed codec-notifier signal, plus the tree reload and a
 * thread's heartbeat, and each emission becomes one event string built from the signal's
 * arguments. FakeTargets plays the preview tiles and the splice dialog and writes its setter calls
 * into the same Recorder, so signal events and tile changes sit in one list in the order they
 * arrived. Recorder also keeps a flag that drops to false if any event is recorded off the
 * application's main thread.
 */
#pragma once
// Everything the reply path brings about on the GUI thread, recorded in the
// order it arrives there: every signal of the codec notifier (with its
// arguments), the analysis thread's heartbeat, and what reaches the preview
// tiles and the splice dialog (through FakeTargets). Shared by the tests of
// the analysis thread.

#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cthreadanalysisdata.h"
#include "protocol/ccodecnotifier.h"
#include "protocol/creplytargets.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QThread>

// Compares the calling thread with the thread that owns the application object, so a
// QCoreApplication (or subclass) must exist before any event is recorded.
inline bool onGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// One overload per argument type the watched signals carry; watch expands each signal's arguments
// through these, so a signal whose argument matches no overload, directly or by conversion, makes
// watch fail to compile.
inline QString argText(int v) { return QString::number(v); }
inline QString argText(uint v) { return QString::number(v); }
inline QString argText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString argText(const QString &v) { return v; }
// A list prints bracketed and joined by '|', for example {"1","2"} gives "[1|2]", so it cannot be
// confused with the ',' that separates a signal's arguments in an event.
inline QString argText(const QStringList &v) { return QLatin1Char('[') + v.join(QLatin1Char('|')) + QLatin1Char(']'); }

// Everything the pass brings about, in the order it reaches the GUI thread.
class Recorder : public QObject
{
public:
    QStringList events;
    // Starts true and is only ever set to false, so one event off the GUI thread is enough to
    // spoil it for the rest of the test.
    bool allOnGuiThread = true;

    void add(const QString &name, const QStringList &args = {})
    {
        if (!onGuiThread())
            allOnGuiThread = false;
        // Event format: add("tileInput", {"0","3","X"}) gives "tileInput(0,3,X)", and an event
        // without arguments gives "heartbeat()".
        events << name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }

    // Args is deduced from the signal's pointer-to-member type, so the lambda takes exactly the
    // signal's parameters and converts each with argText in order.
    template <typename... Args>
    void watch(void (CCodecNotifier::*signal)(Args...), const char *name)
    {
        // With this Recorder as context and the default connection type, an emission from another
        // thread is queued to the thread the Recorder lives in, which is what allOnGuiThread
        // checks; name must point to storage that lasts as long as the connection, as the string
        // literals below do.
        connect(CCodecNotifier::instance(), signal, this, [this, name](Args... args) {
            add(QLatin1String(name), QStringList{argText(args)...});
        });
    }

    // The thread's heartbeat signal as the event "heartbeat()".
    void watchHeartbeats(CThreadAnalysisData &thread)
    {
        // The same queued delivery applies to the heartbeat, so it is ordered among the notifier
        // events by arrival on the GUI thread, not by emission.
        connect(&thread, &CThreadAnalysisData::si_receiveHeartBeat, this,
                [this] { add(QStringLiteral("heartbeat")); });
    }

    // Connections exist only from construction on, so a Recorder made after the pass has begun
    // misses earlier emissions.
    Recorder()
    {
        using N = CCodecNotifier;
        // The event names are the second arguments, several of them shorter than the signal names,
        // so expected event lists in the tests must use these texts.
        watch(&N::si_requestSetRowAndColumn, "requestSetRowAndColumn");
        watch(&N::si_requestSetScreenMargin, "requestSetScreenMargin");
        watch(&N::si_updateChildScreenSize, "updateChildScreenSize");
        watch(&N::si_updateRowAndColumn, "updateRowAndColumn");
        watch(&N::si_updateSliceStatus, "updateSliceStatus");
        watch(&N::si_updatePlanJointDevSaveStatus, "updatePlanJointDevSaveStatus");
        watch(&N::si_updateInAndOutResolution, "updateInAndOutResolution");
        watch(&N::si_updateAudioStatus, "updateAudioStatus");
        watch(&N::si_updateOutInterface, "updateOutInterface");
        watch(&N::si_updateDlgIPSettingPort, "IPSettingPort");
        watch(&N::si_updateDlgIPSettingNetIP, "IPSettingNetIP");
        watch(&N::si_updateDlgIPSettingNetSubnet, "IPSettingNetSubnet");
        watch(&N::si_updateDlgIPSettingNetGateway, "IPSettingNetGateway");
        watch(&N::si_updateDlgIPSettingNetHardwareMac, "IPSettingNetHardwareMac");
        watch(&N::si_updateLinkCardType, "updateLinkCardType");
        watch(&N::si_updateDlgIpCardSettingLocalIp, "IpCardLocalIp");
        watch(&N::si_updateDlgIpCardSettingLocalSubnet, "IpCardLocalSubnet");
        watch(&N::si_updateDlgIpCardSettingLocalGateway, "IpCardLocalGateway");
        watch(&N::si_updateDlgIpCardSettingLocalHardwareMac, "IpCardLocalHardwareMac");
        watch(&N::si_updateDlgIpCardSettingLongDistanceNetIP, "IpCardRemoteIP");
        watch(&N::si_updateDlgIpCardSettingLongDistanceNetSubnet, "IpCardRemoteSubnet");
        watch(&N::si_updateDlgIpCardSettingLongDistanceNetGateway, "IpCardRemoteGateway");
        watch(&N::si_updateDlgIpCardSettingLongDistanceNetGroupIP, "IpCardGroupIP");
        watch(&N::si_updateDlgIpCardSettingLongDistanceNetGroupPort, "IpCardGroupPort");
        watch(&N::si_updateDlgIpCardSettingLongDistanceAutoSearch, "IpCardAutoSearch");
        watch(&N::si_updateDlgIpCardSettingLongDistanceProtocol, "IpCardProtocol");
        watch(&N::si_updateMatrixPlanDev, "updateMatrixPlanDev");
        watch(&N::si_updateBtnRefreshTimer, "updateBtnRefreshTimer");
        watch(&N::si_sendCommandGetInfo, "sendCommandGetInfo");
        watch(&N::si_updateVideoPreview, "updateVideoPreview");
        watch(&N::si_updateMainView, "updateMainView");
        watch(&N::si_showVideoPreviewArea, "showVideoPreviewArea");
        watch(&N::si_restartVideoPlay, "restartVideoPlay");
        watch(&N::si_setOutputNumber, "setOutputNumber");
        watch(&N::si_setScreenMarginPix, "setScreenMarginPix");
        watch(&N::si_InitRGB, "InitRGB");
        watch(&N::si_InitPosition, "InitPosition");
        watch(&N::si_InitSize, "InitSize");
        watch(&N::si_updateTitileOpen, "TitleOpen");
        watch(&N::si_updateTitileClose, "TitleClose");
        watch(&N::si_updateTitileBackOpen, "TitleBackOpen");
        watch(&N::si_updateTitileBackClose, "TitleBackClose");
        watch(&N::si_updateTitileBackColor, "TitleBackColor");
        watch(&N::si_updateTitileLeft, "TitleLeft");
        watch(&N::si_updateTitileSpeed, "TitleSpeed");
        watch(&N::si_updateTitileRight, "TitleRight");
        watch(&N::si_updateTitilePosH, "TitlePosH");
        watch(&N::si_updateTitilePosV, "TitlePosV");
        watch(&N::si_updateTitileWide, "TitleWide");
        watch(&N::si_updateTitileColor, "TitleColor");
        // The tree reload shows what the usable-port registry holds by then.
        connect(CCodecNotifier::instance(), &CCodecNotifier::si_reloadTreeSignal, this, [this] {
            // The port lists are read when the slot runs on the GUI thread, not when the signal
            // was emitted.
            QStringList in, out;
            // qAsConst keeps the range-for from detaching the registry's containers.
            for (int port : qAsConst(g_pUsablePortMgr->inputPorts))
                in << QString::number(port);
            for (int port : qAsConst(g_pUsablePortMgr->outputPorts))
                out << QString::number(port);
            // For example, input ports 1 and 2 with output port 5 give
            // "reloadTreeSignal([1|2],[5])".
            add(QStringLiteral("reloadTreeSignal"), {argText(in), argText(out)});
        });
    }
};

// Preview tiles and the splice dialog as the views would offer them.
class FakeTargets : public CReplyTargets
{
public:
    // Keeps a reference, so the Recorder must outlive the FakeTargets.
    explicit FakeTargets(Recorder &recorder) : m_recorder(recorder) {}

    // Tile indexes go unchecked into the four-element arrays below, so callers must stay within 0
    // to 3.
    int previewTileCount() const override { return 4; }
    int tileOutputPort(int tile) const override { return m_output[tile]; }
    void setTileOutputPort(int tile, int outputPort) override
    {
        m_output[tile] = outputPort;
        m_recorder.add(QStringLiteral("tileOutput"), {argText(tile), argText(outputPort)});
    }
    int tileInputPort(int tile) const override { return m_input[tile]; }
    void setTileInput(int tile, int inputPort, const QString &title) override
    {
        m_input[tile] = inputPort;
        m_recorder.add(QStringLiteral("tileInput"), {argText(tile), argText(inputPort), title});
    }
    // The next browse tile is stored but never recorded, so changes to it leave no event.
    int nextBrowseTile() const override { return m_next; }
    void setNextBrowseTile(int tile) override { m_next = tile; }
    // Every tile gets an empty icon path.
    QString signalTypeIconPath(int) const override { return QString(); }
    void setPreviewCardResolution(const QString &text) override
    {
        m_recorder.add(QStringLiteral("previewCardResolution"), {text});
    }
    // Reports a non-network link in every case.
    bool isNetworkLink() const override { return false; }

private:
    Recorder &m_recorder;
    // Output ports start at -1, input ports at 0, and the next browse tile at kBrowseTileWrap.
    int m_output[4] = {-1, -1, -1, -1};
    int m_input[4] = {};
    int m_next = kBrowseTileWrap;
};

