#pragma once
// The scene of one video wall: a grid of physical screens on which the video
// windows are laid out. Its number (1 to 5) is its wall's number. A screen of
// W × H device pixels is W/4 × H/4 scene units.

#include "wall/carrangescene.h"

#include <QMap>
#include <QPointF>

class CSceneOpenWindow : public CArrangeScene
{
    Q_OBJECT
public:
    explicit CSceneOpenWindow(QObject *parent = nullptr);
    ~CSceneOpenWindow() override;

    // Stores the screen resolution in device pixels and sets the scene
    // rectangle to the wall's size.
    void setScreenResolution(int width, int height);
    // Sets the scene rectangle from the stored resolution, rows and columns.
    void updateSceneRect();
    // Creates the wall's screen cells, row by row, each with layer limit 4.
    // With restore set a cell takes its window count from counts (by index,
    // 0 when absent); otherwise it starts at 0. The caller drops the old
    // cells first.
    void createScreenCells(const QMap<int, int> &counts = {}, bool restore = false);
    // Moves point to the top-left corner of the physical screen that holds it.
    void screenOrigin(QPointF &point) const;

    double m_dSceneWidth = 0;       // columns × W/4
    double m_dSceneHeight = 0;      // rows × H/4
    double m_dScreenWidth = 1280;   // W, device pixels
    double m_dScreenHeight = 720;   // H, device pixels
    double m_dCellWidth = 320;      // W/4
    double m_dCellHeight = 180;     // H/4
    int m_nMarginPix = 0;           // pixels between screens; kept for the project

private:
    // The wall's and one screen's size from the rows, columns and resolution.
    void updateSizes();
};
