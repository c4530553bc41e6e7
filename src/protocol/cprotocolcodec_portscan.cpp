// The port scan: one report per port between "<Port/StartScanning>" and
// "<Port/StopScanning>", collected in the usable-port registry and, at the
// end, merged with the inputs of the input tree and the outputs of the
// matrix view.

#include "protocol/cprotocolcodec.h"

#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "protocol/ccodecnotifier.h"
#include "protocol/creplytargets.h"
#include "protocol/replyconversion.h"
#include "protocol/replyfields.h"
#include "protocol/replyrows.h"
#include "protocol/replytechniques.h"
#include "protocol/runonguithread.h"

#include <QIcon>
#include <QSet>
#include <QTreeWidgetItem>

#include <array>
#include <cstring>

namespace {
namespace cprotocolcodec_portscan {

constexpr int kPortReportParts = 5;

// Directions of a port report.
constexpr int kInput = 1;
constexpr int kOutput = 2;

// The preview output card feeds the preview tiles; cards above the last
// matrix card are splice cards.
constexpr int kBrowseCard = 13;
constexpr int kLastMatrixCard = 50;

// The analog cards (VGA, YUV, CV) whose signal type a port may be switched
// between, so a scan may change their type on an existing port.
bool isAnalogCard(int cardType)
{
    return cardType == 4 || cardType == 9 || cardType == 11;
}

// The link card that streams the preview pictures.
constexpr int kPreviewLinkCard = 2;

// ---------------------------------------------------------------------------
// Scan steps, on the GUI thread
// ---------------------------------------------------------------------------

// Every scan feeds the tiles from the first: each tile plays the stream of
// a fixed preview output, so a scan that reported a preview output less (a
// line lost on a noisy link) must not shift the next scan's outputs onto
// other tiles.
void startScan()
{
    if (g_pUsablePortMgr)
        g_pUsablePortMgr->clear();
    CReplyTargets::current().setNextBrowseTile(CReplyTargets::kBrowseTileWrap);
}

// Successive preview output ports fill tiles 1, 2, 3, 4, then tile 1 again.
void feedNextPreviewTile(int outputPort)
{
    CReplyTargets &targets = CReplyTargets::current();
    int counter = targets.nextBrowseTile();
    int tile = counter;
    if (counter < 0 || counter >= CReplyTargets::kBrowseTileWrap) {
        tile = 0;
        counter = 1;
    } else {
        ++counter;
    }
    if (tile < targets.previewTileCount())
        targets.setTileOutputPort(tile, outputPort);
    targets.setNextBrowseTile(counter);
}

void addPort(int port, int direction, int cardType, const QString &fpgaVersion,
             const QString &mcuVersion)
{
    CUsablePortMgr *ports = g_pUsablePortMgr;
    if (!ports || port <= 0)
        return;
    // A port reported twice in one scan is listed once and keeps the record
    // of its last report; a preview output feeds one tile, at its first
    // report.
    if (direction == kInput) {
        ports->listInputPort(port);
        auto *input = new CDataInput;
        input->port = port;
        input->cardType = cardType;
        input->mcuVersion = mcuVersion;
        input->fpgaVersion = fpgaVersion;
        ports->releaseInput(ports->setInputPort(port, input));
        return;
    }
    if (direction != kOutput)
        return;
    if (cardType == kBrowseCard) {
        ports->unlistOutputPort(port);
        if (ports->listPreviewOutputPort(port))
            feedNextPreviewTile(port);
        ports->browseCardFound = true;
        return;
    }
    ports->listOutputPort(port, cardType > kLastMatrixCard);
    auto *output = new CDataMatrixOutput;
    output->outputPort = port;
    output->cardType = cardType;
    output->fpgaVersion = fpgaVersion;
    output->mcuVersion = mcuVersion;
    ports->releaseOutput(ports->setOutputPort(port, output));
}

// The registered input `shown` and the scanned record `scanned` of its port:
// the scanned record keeps the name and colour the operator gave the port;
// the registered one takes the scanned card data. False when the card types
// disagree (the scan differs from the tree).
bool mergeInput(CDataInput &shown, CDataInput &scanned)
{
    scanned.name = shown.name;
    scanned.textColor = shown.textColor;
    if (isAnalogCard(scanned.cardType)) {
        shown.cardType = scanned.cardType;
        const QString icon = CReplyTargets::current().signalTypeIconPath(scanned.cardType);
        QTreeWidgetItem *item = g_pTreeWidgetSignalMgr->getItemByPort(shown.port);
        if (item && !icon.isEmpty())
            item->setIcon(0, QIcon(icon));
    } else if (scanned.cardType != shown.cardType) {
        return false;
    }
    shown.fpgaVersion = scanned.fpgaVersion;
    shown.mcuVersion = scanned.mcuVersion;
    return true;
}

// As mergeInput, for an output of the matrix view; the scanned record also
// shares the registered record's character format.
bool mergeOutput(CDataMatrixOutput &shown, CDataMatrixOutput &scanned)
{
    scanned.name = shown.name;
    scanned.currentColor = shown.currentColor;
    scanned.previewColor = shown.previewColor;
    scanned.font = shown.font;
    scanned.textFormat = shown.textFormat;
    if (isAnalogCard(scanned.cardType))
        shown.cardType = scanned.cardType;
    if (shown.cardType != scanned.cardType)
        return false;
    shown.fpgaVersion = scanned.fpgaVersion;
    shown.mcuVersion = scanned.mcuVersion;
    return true;
}

// Merges the scan into the records a view shows (the input tree's items or
// the matrix view's cells) and tells whether the view must be rebuilt. Each
// item whose port the scan lists takes the card data of its scanned record.
// The view is kept only when it shows every scanned port exactly once and
// every item agrees with the scan: equal counts alone do not tell, since a
// view may show one port twice and miss another.
template <typename Item, typename Record, typename ShownOf, typename ScannedOf, typename Merge>
bool viewMustBeRebuilt(const QList<Item *> &items, const QList<int> &scannedPorts,
                       ShownOf shownOf, ScannedOf scannedOf, int Record::*port, Merge merge)
{
    const QSet<int> scanned(scannedPorts.cbegin(), scannedPorts.cend());
    QSet<int> shownPorts;
    bool differs = scanned.size() != items.size();
    for (Item *item : items) {
        Record *shown = shownOf(item);
        Record *record = shown && scanned.contains(shown->*port) ? scannedOf(shown->*port) : nullptr;
        if (!record) {
            differs = true;
            continue;
        }
        if (!merge(*shown, *record) || shownPorts.contains(shown->*port))
            differs = true;
        shownPorts.insert(shown->*port);
    }
    return differs;
}

void applyInputs(CUsablePortMgr &ports, CTreeWidgetSignalMgr &tree)
{
    const bool rebuild = viewMustBeRebuilt(
        tree.items, ports.inputPorts, [&tree](QTreeWidgetItem *item) { return tree.getInput(item); },
        [&ports](int port) { return ports.getInputPort(port); }, &CDataInput::port, mergeInput);
    if (!rebuild)
        return;
    CCodecNotifier *notifier = CCodecNotifier::instance();
    emit notifier->si_reloadTreeSignal();
    emit notifier->si_updateVideoPreview();
}

void showPreviewArea(CUsablePortMgr &ports)
{
    const bool show = g_nLinkCardType.load() == kPreviewLinkCard
                      && CReplyTargets::current().isNetworkLink() && ports.browseCardFound;
    emit CCodecNotifier::instance()->si_showVideoPreviewArea(show);
    ports.browseCardFound = false;
}

void applyOutputs(CUsablePortMgr &ports, CDataMatrixOutputMgr &matrix)
{
    const bool rebuild = viewMustBeRebuilt(
        matrix.items, ports.outputPorts, [&matrix](CItemMatrix *cell) { return matrix.getOutput(cell); },
        [&ports](int port) { return ports.getOutputPort(port); }, &CDataMatrixOutput::outputPort,
        mergeOutput);
    if (rebuild)
        emit CCodecNotifier::instance()->si_updateMainView();
}

void finishScan()
{
    if (!g_pUsablePortMgr || !g_pTreeWidgetSignalMgr || !g_pDataMatrixOutputMgr)
        return;
    applyInputs(*g_pUsablePortMgr, *g_pTreeWidgetSignalMgr);
    showPreviewArea(*g_pUsablePortMgr);
    applyOutputs(*g_pUsablePortMgr, *g_pDataMatrixOutputMgr);
}

// The report's text split at '/' into its parts, each without the blanks
// around it, read from the bytes; false when it has another number of parts.
bool reportParts(const ReplyTechniques::ReplyBytes &bytes,
                 std::array<QLatin1String, kPortReportParts> &parts)
{
    const char *c = bytes.constData();
    const char *const end = c + bytes.size();
    for (int i = 0; i < kPortReportParts; ++i) {
        const char *slash = static_cast<const char *>(std::memchr(c, '/', size_t(end - c)));
        if ((slash != nullptr) != (i < kPortReportParts - 1))
            return false;
        const char *partEnd = slash ? slash : end;
        const char *first = c;
        while (first != partEnd && ReplyConversion::isBlank(*first))
            ++first;
        const char *last = partEnd;
        while (last != first && ReplyConversion::isBlank(last[-1]))
            --last;
        parts[size_t(i)] = QLatin1String(first, int(last - first));
        c = slash ? slash + 1 : end;
    }
    return true;
}

} // namespace cprotocolcodec_portscan
} // namespace

PARSERESULT CProtocolCodec::parsePortReply(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex, int &port, int &direction,
                                           int &cardType, QString &mcuVersion,
                                           QString &fpgaVersion, bool &spliceCard)
{
    // A scan brings one report per port: read from the bytes.
    ReplyTechniques::ReplyBytes bytes;
    const PARSERESULT result = ReplyTechniques::matchPrefixBytes(
        ring, readIndex, writeIndex, prefixTextReply(PrefixTextReplyId::Port), bytes);
    if (result != PARSE_MATCHED)
        return result;
    spliceCard = false;
    std::array<QLatin1String, cprotocolcodec_portscan::kPortReportParts> parts;
    if (!cprotocolcodec_portscan::reportParts(bytes, parts))
        return result;
    const QLatin1String &portPart = parts[0];
    port = ReplyConversion::trimmedNumber(portPart.data(), portPart.data() + portPart.size());
    direction = ReplyFields::direction(parts[1]);
    const QString cardName(parts[2]);
    cardType = cardTypeCode(cardName);
    mcuVersion = QString(parts[3]);
    fpgaVersion = QString(parts[4]);
    spliceCard = namesSpliceCard(cardName)
                 || (port > 0 && direction == cprotocolcodec_portscan::kOutput
                     && cardType > cprotocolcodec_portscan::kLastMatrixCard);
    return result;
}

void CProtocolCodec::beginPortScan()
{
    runOnGuiThread(cprotocolcodec_portscan::startScan);
}

void CProtocolCodec::addScannedPort(int port, int direction, int cardType,
                                    const QString &fpgaVersion, const QString &mcuVersion)
{
    runOnGuiThread([=] { cprotocolcodec_portscan::addPort(port, direction, cardType, fpgaVersion, mcuVersion); });
}

void CProtocolCodec::applyPortScanResult()
{
    runOnGuiThread(cprotocolcodec_portscan::finishScan);
}
