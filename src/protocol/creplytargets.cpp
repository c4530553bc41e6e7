/*
 * Keeps the one set of reply targets the protocol side talks to. An installed implementation is
 * used when one is set; otherwise a built-in one reports no tiles, no icon paths and no network
 * link, and ignores every setter.
 */
#include "protocol/creplytargets.h"

namespace {
namespace creplytargets {

// Stands in until the main window installs its targets.
class CNoReplyTargets final : public CReplyTargets
{
public:
    int previewTileCount() const override { return 0; }
    int tileOutputPort(int) const override { return 0; }
    void setTileOutputPort(int, int) override {}
    int tileInputPort(int) const override { return 0; }
    void setTileInput(int, int, const QString &) override {}
    // The browse counter stays at kBrowseTileWrap, because setNextBrowseTile does nothing here.
    int nextBrowseTile() const override { return kBrowseTileWrap; }
    void setNextBrowseTile(int) override {}
    QString signalTypeIconPath(int) const override { return QString(); }
    void setPreviewCardResolution(const QString &) override {}
    bool isNetworkLink() const override { return false; }
};

CNoReplyTargets builtInTargets;
CReplyTargets *installedTargets = nullptr;

} // namespace creplytargets
} // namespace

CReplyTargets::~CReplyTargets() = default;

CReplyTargets &CReplyTargets::current()
{
    // Null means none is installed, so calls go to the built-in targets until install is given a
    // non-null pointer.
    return creplytargets::installedTargets ? *creplytargets::installedTargets : creplytargets::builtInTargets;
}

void CReplyTargets::install(CReplyTargets *targets)
{
    creplytargets::installedTargets = targets;
}
