#pragma once
// Common base of the scenes that show a wall or the matrix: the grid's rows
// and columns, the scene's number in the wall view and the zoom value the
// view keeps in it. The mouse handlers pass events on to the toolkit's own
// handling; a derived scene that overrides one calls them for the default.

#include <QGraphicsScene>

class CArrangeScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit CArrangeScene(QObject *parent = nullptr);
    ~CArrangeScene() override;

    int m_nRow = 0;
    int m_nColumn = 0;
    int m_nSceneNum = 0;   // wall view: 1 to 5 window scenes, 6 to 10 power grids
    int m_nZoom = 0;       // the view's scale × 1000

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
