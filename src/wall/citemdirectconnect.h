#pragma once
// One cell of a wall's power grid: one physical screen with its number. The
// cell paints its number and its power state, which it reads from the wall's
// registry; the grid's scene decides the marks.

#include <QGraphicsObject>

class CDataDirectConnect;

class CItemDirectConnect : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit CItemDirectConnect(QGraphicsItem *parent = nullptr);
    ~CItemDirectConnect() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The cell's data in the registry of its scene's grid; null when the cell
    // is in no grid scene or the grid holds no data for it.
    CDataDirectConnect *data() const;
    // The status line the cell shows, e.g. "Screen Status:[ON]".
    QString statusText() const;

    int m_nWidth = 245;     // scene units
    int m_nHeight = 139;
    int m_nNumber = 0;      // screen number, 1-based, row-major
    int m_nRow = 0;         // from 0
    int m_nColumn = 0;      // from 0
    bool m_bMarked = false; // marked for switching

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
};
