#pragma once
// One physical screen of a wall as the layer-limit rule sees it: its area in
// scene units, its number and how many open windows cover it against how many
// window layers its output card can show.

#include <QRectF>

class COpenWindowChild
{
public:
    QRectF m_rect;           // scene units
    int m_nIndex = 0;        // 1-based, row-major: row r, column c give r × columns + c + 1
    int m_nItemCount = 0;    // windows counted on this screen, never below 0
    int m_nLayerLimit = 4;   // window layers the screen's output card shows
};
