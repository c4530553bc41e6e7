#pragma once
// What the reply side needs of the views above the protocol layer: the tiles
// of the preview panel, the icon of a card type in the input tree, the splice
// dialog's preview-card resolution and whether the link is the network link.
// The main window installs its implementation once it has built these; until
// then (and in programs without views) a built-in one stands in that has no
// tiles, no icons and no network link.
//
// Used on the GUI thread only.

#include <QString>

class CReplyTargets
{
public:
    // Index of the first tile as the preview panel's browse counter names it.
    static constexpr int kBrowseTileWrap = 4;

    virtual ~CReplyTargets();

    // The installed targets (the built-in ones when none is installed).
    static CReplyTargets &current();
    // Installs targets (not owned; they must outlive their installation).
    // Null puts the built-in ones back.
    static void install(CReplyTargets *targets);

    // Preview tiles, in grid order.
    virtual int previewTileCount() const = 0;
    virtual int tileOutputPort(int tile) const = 0;
    virtual void setTileOutputPort(int tile, int outputPort) = 0;
    virtual int tileInputPort(int tile) const = 0;
    // Shows input inputPort on the tile, with title as the tile's title.
    virtual void setTileInput(int tile, int inputPort, const QString &title) = 0;
    // The preview panel's counter of the tile that takes the next preview
    // output port of a port scan (kBrowseTileWrap when the panel is built
    // and when a scan starts).
    virtual int nextBrowseTile() const = 0;
    virtual void setNextBrowseTile(int tile) = 0;

    // Resource path of the input tree's icon for a card type.
    virtual QString signalTypeIconPath(int cardType) const = 0;

    // Hands a preview-card resolution reply to the splice dialog.
    virtual void setPreviewCardResolution(const QString &text) = 0;

    // True while the device is linked over the network (not the serial port).
    virtual bool isNetworkLink() const = 0;
};
