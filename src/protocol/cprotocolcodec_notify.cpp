// Parsed reply values handed on to the main window and its dialogs, and the
// effects of the model, card-type and port replies on the program state. Signals go out on the codec's
// notifier; effects on objects of the GUI thread are carried out there.

#include "protocol/cprotocolcodec.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "protocol/ccodecnotifier.h"
#include "protocol/creplytargets.h"
#include "protocol/runonguithread.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
namespace cprotocolcodec_notify {

// Every signal in this file goes out on the object this returns, whichever thread calls the
// emitting method.
CCodecNotifier *notifier()
{
    return CCodecNotifier::instance();
}

// Temperature kinds of a temperature report.
constexpr int kInputPorts = 1;
// Only this kind also raises si_updateOutputTemperature in updatePortTemperature; input reports
// change only the stored records.
constexpr int kOutputPorts = 2;

// The device's model with this many ports also keeps matrix plans.
constexpr int kPlanDevicePorts = 288;

// The records of a registry map by port, in port order: for each port the
// first record of the map's order, as a look-up by port finds it. Made by
// one walk over the map and kept while the map is unchanged: the kept copy
// shares the map's data until the registry changes the map (a record keeps
// the port it was made with; one found under another port has the index made
// again). Used on the GUI thread, where the registries live.
template <typename Record, typename Map>
class RecordsByPort
{
public:
    using Entry = std::pair<int, Record *>;

    // `port` names the record's port field, for example &CDataInput::port, and every look-up and
    // check reads through it.
    explicit RecordsByPort(int Record::*port) : m_port(port) {}

    // The entries whose ports lie in [first, last].
    std::pair<const Entry *, const Entry *> inRange(const Map &records, int first, int last)
    {
        // A registry change detaches the map from the kept copy, so the index is rebuilt then;
        // otherwise the sorted entries are reused as they are.
        if (!m_made || !records.isSharedWith(m_seen))
            make(records);
        const auto byPort = [](const Entry &entry, int port) { return entry.first < port; };
        // The entries are sorted by port and hold each port once, so lower_bound finds the first
        // port not below `first`. For example, with ports 3, 5 and 9 and the range [4,9], it
        // starts at 5.
        const Entry *begin = std::lower_bound(m_entries.data(), m_entries.data() + m_entries.size(),
                                              first, byPort);
        const Entry *end = begin;
        // The walk stops at the first port above `last`, so an upper bound such as INT_MAX needs
        // no arithmetic and cannot overflow. With [4,9] over 3, 5, 9 it yields 5 and 9.
        while (end != m_entries.data() + m_entries.size() && end->first <= last)
            ++end;
        return {begin, end};
    }

    // Editing a record's port does not change the map, so the sharing test misses it; this
    // compares the record's current port with the port it was indexed under.
    bool stillAt(const Entry &entry) const { return entry.second->*m_port == entry.first; }

    // Rebuilds from scratch: a null record is skipped, and a later record with an already-seen
    // port is dropped, which matches a first-found look-up by port.
    void make(const Map &records)
    {
        m_seen = records;
        m_made = true;
        m_entries.clear();
        QSet<int> seenPorts;
        for (Record *record : records) {
            if (record && !seenPorts.contains(record->*m_port)) {
                seenPorts.insert(record->*m_port);
                m_entries.emplace_back(record->*m_port, record);
            }
        }
        // Ports are unique after the skip above, so the sort needs no tie-breaking and its lack of
        // stability does not matter.
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const Entry &a, const Entry &b) { return a.first < b.first; });
    }

private:
    int Record::*m_port;
    // This copy is kept only for the isSharedWith test; its records are never read.
    Map m_seen;
    bool m_made = false;
    std::vector<Entry> m_entries;
};

// Stores the temperature in the records whose ports lie in [first, last]
// (walking the records, not the range, keeps a report such as
// [1,2147483647] cheap).
template <typename Record, typename Map>
void storeTemperatureInRange(RecordsByPort<Record, Map> &index, const Map &records, int first,
                             int last, float temperature)
{
    auto range = index.inRange(records, first, last);
    using Entry = typename RecordsByPort<Record, Map>::Entry;
    // If any indexed record in the range has moved to another port, the whole index is rebuilt and
    // the range is looked up again. The temperature is then written to the records as they are
    // now.
    if (!std::all_of(range.first, range.second,
                     [&index](const Entry &entry) { return index.stillAt(entry); })) {
        index.make(records);
        range = index.inRange(records, first, last);
    }
    for (const Entry *entry = range.first; entry != range.second; ++entry)
        entry->second->temperature = temperature;
}

// Kinds other than input and output, and a manager that does not exist yet, are ignored without a
// signal.
void storeTemperature(int firstPort, int lastPort, int kind, float temperature)
{
    using InputMap = decltype(CTreeWidgetSignalMgr::inputByItem);
    using OutputMap = decltype(CDataMatrixOutputMgr::outputByItem);
    // Each thread gets its own index, made on first use. Callers reach this through
    // runOnGuiThread, so in practice only the GUI thread's index is built.
    static thread_local RecordsByPort<CDataInput, InputMap> inputs(&CDataInput::port);
    static thread_local RecordsByPort<CDataMatrixOutput, OutputMap> outputs(
        &CDataMatrixOutput::outputPort);
    if (kind == kInputPorts && g_pTreeWidgetSignalMgr) {
        storeTemperatureInRange(inputs, g_pTreeWidgetSignalMgr->inputByItem, firstPort, lastPort,
                                temperature);
    } else if (kind == kOutputPorts && g_pDataMatrixOutputMgr) {
        storeTemperatureInRange(outputs, g_pDataMatrixOutputMgr->outputByItem, firstPort,
                                lastPort, temperature);
    }
}

// The port name shown on a preview tile; the fallback text is used only when the input tree
// manager does not exist.
QString inputName(int port)
{
    if (g_pTreeWidgetSignalMgr)
        return g_pTreeWidgetSignalMgr->getNameByPort(port);
    return CTreeWidgetSignalMgr::tr("Error, uninitialized");
}

// The first preview tile that plays output nOut is given input nIn and its name, and nothing is
// emitted. For example, with tiles on outputs 5 and 7 and nOut 7, the second tile changes. Only
// when no tile plays nOut does the main window hear of the switch.
void showSwitchResult(int nIn, int nOut)
{
    CReplyTargets &targets = CReplyTargets::current();
    for (int tile = 0; tile < targets.previewTileCount(); ++tile) {
        if (targets.tileOutputPort(tile) == nOut) {
            targets.setTileInput(tile, nIn, inputName(nIn));
            return;
        }
    }
    emit notifier()->si_updateOutInterface(nIn, nOut);
}

} // namespace cprotocolcodec_notify
} // namespace

void CProtocolCodec::notifyChildScreenSize(uint wall, uint width, uint height)
{
    emit cprotocolcodec_notify::notifier()->si_updateChildScreenSize(wall, width, height);
}

void CProtocolCodec::notifyRowAndColumn(uint wall, uint rows, uint columns)
{
    emit cprotocolcodec_notify::notifier()->si_updateRowAndColumn(wall, rows, columns);
}

void CProtocolCodec::notifyOutputNumber(int wall, int screenIndex, int output)
{
    emit cprotocolcodec_notify::notifier()->si_setOutputNumber(wall, screenIndex, output);
}

void CProtocolCodec::notifyInAndOutResolution(int port, int direction, int resolutionCode,
                                              const QString &resolution)
{
    emit cprotocolcodec_notify::notifier()->si_updateInAndOutResolution(port, direction, resolutionCode, resolution);
}

void CProtocolCodec::notifyAudioStatus(int port, int status)
{
    emit cprotocolcodec_notify::notifier()->si_updateAudioStatus(port, status);
}

// A first port of 0 or below, or a last port below the first, drops the whole report. The records
// are written on the GUI thread, while the output signal is emitted from the calling thread with
// the same range.
void CProtocolCodec::updatePortTemperature(int firstPort, int lastPort, int kind,
                                           float temperature)
{
    if (firstPort <= 0 || lastPort < firstPort)
        return;
    runOnGuiThread([=] { cprotocolcodec_notify::storeTemperature(firstPort, lastPort, kind, temperature); });
    if (kind == cprotocolcodec_notify::kOutputPorts)
        emit cprotocolcodec_notify::notifier()->si_updateOutputTemperature(firstPort, lastPort, temperature);
}

void CProtocolCodec::notifyDlgIPSettingPort(bool previewCard, const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIPSettingPort(previewCard, text);
}

void CProtocolCodec::notifyDlgIPSettingNetIP(bool previewCard, const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIPSettingNetIP(previewCard, text);
}

void CProtocolCodec::notifyDlgIPSettingNetSubnet(bool previewCard, const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIPSettingNetSubnet(previewCard, text);
}

void CProtocolCodec::notifyDlgIPSettingNetGateway(bool previewCard, const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIPSettingNetGateway(previewCard, text);
}

void CProtocolCodec::notifyDlgIPSettingNetHardwareMac(bool previewCard, const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIPSettingNetHardwareMac(previewCard, text);
}

void CProtocolCodec::notifyLinkCardType(int type)
{
    emit cprotocolcodec_notify::notifier()->si_updateLinkCardType(type);
}

// The type is stored even when it is 0, but only a nonzero type is announced to the label, so a
// reply of 0 clears the stored type silently.
void CProtocolCodec::applyLinkCardType(int type)
{
    // Stored before the label is told, which reads it.
    g_nLinkCardType.store(type);
    if (type != 0)
        notifyLinkCardType(type);
}

// This sets the splice-card flag; nothing in this file clears it again.
void CProtocolCodec::applySpliceCardFound()
{
    if (g_pAppStatus)
        g_pAppStatus->spliceCardPresent.store(true);
}

// The preview card's resolution label belongs to the GUI thread, so the text is copied into the
// call made there.
void CProtocolCodec::notifySpliceHSResolution(const QString &text)
{
    runOnGuiThread([text] { CReplyTargets::current().setPreviewCardResolution(text); });
}

void CProtocolCodec::notifyScreenMarginPix(int wall, int pixels)
{
    emit cprotocolcodec_notify::notifier()->si_setScreenMarginPix(wall, pixels);
}

void CProtocolCodec::notifyInitRGB(int red, int green, int blue)
{
    emit cprotocolcodec_notify::notifier()->si_InitRGB(red, green, blue);
}

void CProtocolCodec::notifyInitPosition(int x, int y)
{
    emit cprotocolcodec_notify::notifier()->si_InitPosition(x, y);
}

void CProtocolCodec::notifyInitSize(int width, int height)
{
    emit cprotocolcodec_notify::notifier()->si_InitSize(width, height);
}

void CProtocolCodec::notifyDlgIpCardSettingLocalIp(const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLocalIp(text);
}

void CProtocolCodec::notifyDlgIpCardSettingLocalSubnet(const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLocalSubnet(text);
}

void CProtocolCodec::notifyDlgIpCardSettingLocalGateway(const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLocalGateway(text);
}

void CProtocolCodec::notifyDlgIpCardSettingLocalHardwareMac(const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLocalHardwareMac(text);
}

void CProtocolCodec::notifyDlgIpCardSettingLongDistanceNetIP(const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLongDistanceNetIP(text);
}

void CProtocolCodec::notifyDlgIpCardSettingLongDistanceNetSubnet(const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLongDistanceNetSubnet(text);
}

void CProtocolCodec::notifyDlgIpCardSettingLongDistanceNetGateway(const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLongDistanceNetGateway(text);
}

void CProtocolCodec::notifyDlgIpCardSettingLongDistanceNetGroupIP(const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLongDistanceNetGroupIP(text);
}

void CProtocolCodec::notifyDlgIpCardSettingLongDistanceNetGroupPort(const QString &text)
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLongDistanceNetGroupPort(text);
}

void CProtocolCodec::notifyDlgIpCardSettingLongDistanceAutoSearch()
{
    emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLongDistanceAutoSearch();
}

// Only protocol values 0 and 1 reach the dialog; any other value is dropped without notice.
void CProtocolCodec::notifyDlgIpCardSettingLongDistanceProtocol(int protocol)
{
    if (protocol == 0 || protocol == 1)
        emit cprotocolcodec_notify::notifier()->si_updateDlgIpCardSettingLongDistanceProtocol(protocol);
}

void CProtocolCodec::notifySliceStatus(const QStringList &window)
{
    emit cprotocolcodec_notify::notifier()->si_updateSliceStatus(window);
}

void CProtocolCodec::notifyPlanJointDevSaveStatus(int wall, const QStringList &plans)
{
    emit cprotocolcodec_notify::notifier()->si_updatePlanJointDevSaveStatus(wall, plans);
}

// Negative ports are dropped, while port 0 passes on to the tile search.
void CProtocolCodec::notifyOutInterface(int nIn, int nOut)
{
    if (nIn < 0 || nOut < 0)
        return;
    runOnGuiThread([nIn, nOut] { cprotocolcodec_notify::showSwitchResult(nIn, nOut); });
}

// The port limit is stored one above the reported count, so 288 ports give 289. The status is
// skipped if it does not exist, but the signals below are still emitted.
void CProtocolCodec::applyModelReply(int portCount, int family)
{
    if (g_pAppStatus) {
        g_pAppStatus->portLimit.store(portCount + 1);
        g_pAppStatus->deviceAnswered.store(true);
        g_pAppStatus->deviceFamily.store(family);
    }
    CCodecNotifier *n = cprotocolcodec_notify::notifier();
    // Only the 288-port model asks for the matrix plans. Every model reply restarts the refresh
    // button's timer and requests the device information.
    if (portCount == cprotocolcodec_notify::kPlanDevicePorts)
        emit n->si_updateMatrixPlanDev();
    emit n->si_updateBtnRefreshTimer();
    emit n->si_sendCommandGetInfo();
}
