#pragma once
// The window model of one wall: its windows, the window IDs and layers in use,
// and its top and bottom windows. It carries out the layer moves and the zoom
// operations of the window menu and tells the device. Each wall has one,
// registered in CItemOpenWindowTotalMgr. A splice plan keeps its windows as
// plain values instead (CPlanJointWindows).

#include "app/citemopenwindowmgrbase.h"

#include <QList>

class CItemOpenWindow;

// True: window IDs are counted per wall; false: unique across the five walls.
// Set by the splice dialog's "Apply"; not stored.
extern bool g_bSingleAutoIncrement;

class CItemOpenWindowMgr : public CItemOpenWindowMgrBase
{
    Q_OBJECT
public:
    static constexpr int kMaxWindows = 288;   // IDs and layers run from 1 to 288

    explicit CItemOpenWindowMgr(QObject *parent = nullptr);

    // The lowest free window ID (in the wall's table, or in the shared table
    // when IDs are unique across walls), marked in use in both; 0 when all
    // 288 are in use.
    int takeWindowId();
    // Frees the ID in both tables.
    void releaseWindowId(int windowId);
    // Marks a given ID in use in both tables; outside 1 to 288 it is ignored.
    void markWindowId(int windowId);

    // The lowest free layer, marked in use; 0 when all 288 are in use. The
    // caller has appended the new window and made it the top window.
    int takeLayer();
    // Marks a given layer in use (a loaded or reported window) and makes its
    // window the top or bottom one when it is the highest or lowest layer.
    void insertLayer(int layer);
    // Frees the layer of a closing window (still in the list) and moves every
    // window above it down one layer. The device reorders its own layers.
    void removeLayer(int layer);
    // The first window of the list with that layer, or null.
    CItemOpenWindow *findWindowByLayer(int layer) const;

    // The layer moves of the window menu. Only the moved window is announced
    // to the device; the windows that make room follow on their own.
    void setTop(CItemOpenWindow *window);
    void setBottom(CItemOpenWindow *window);
    void moveUp(CItemOpenWindow *window);
    void moveDown(CItemOpenWindow *window);
    // "<#LAYER...>" with the current wall, the window's ID and its layer.
    void sendLayer(CItemOpenWindow *window);

    // The window becomes the screen that holds its top-left corner. False
    // without a window or wall scene, or when a screen's layer limit refuses.
    bool zoomIntoAScreen(CItemOpenWindow *window);
    // The window grows to the screens it covers, counted against the layer
    // limits: false when a screen refuses (the window keeps its geometry),
    // true otherwise, also when there was nothing to do.
    bool zoomToScreen(CItemOpenWindow *window);
    // The window fills the wall; the caller has checked the layer limits.
    void fillWall(CItemOpenWindow *window);
    // zoomIntoAScreen for every window in list order; the first refusal stops
    // the walk with false, the windows before it keep their new geometry.
    bool allWindowsIntoScreens();

    // Deletes every window of the list (last first), forgets the top and bottom
    // windows and zeroes the ID and layer tables. Only the manager registered
    // for the wall gives its IDs back to the shared table and clears its
    // screens' counts: a plan's windows belong to no wall, and emptying a plan
    // leaves the live wall alone.
    void removeAllWindows(int wall) override;

    int m_nWindowIds[kMaxWindows];         // slot i holds i + 1 while ID i + 1 is in use
    int m_nLayers[kMaxWindows];            // slot i holds i + 1 while layer i + 1 is in use
    QList<CItemOpenWindow *> m_listWindow; // in the order added; not owned
    CItemOpenWindow *m_pTopWindow = nullptr;
    CItemOpenWindow *m_pBottomWindow = nullptr;

private:
    bool isRegisteredFor(int wall) const;
    // The window with the highest (or lowest) layer, leaving out skip.
    CItemOpenWindow *windowWithLayer(bool highest, const CItemOpenWindow *skip) const;
    // The zoom-into-a-screen steps without the repaint.
    bool fitIntoScreen(CItemOpenWindow *window);
    void sendResize(CItemOpenWindow *window);
};
