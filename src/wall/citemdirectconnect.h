#pragma once
// One cell of a wall's power grid: one physical screen with its number.

#include <QGraphicsObject>

class CItemDirectConnect : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit CItemDirectConnect(QGraphicsItem *parent = nullptr);
    ~CItemDirectConnect() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    int m_nWidth = 245;     // scene units
    int m_nHeight = 139;
    int m_nNumber = 0;      // screen number, 1-based, row-major
    int m_nRow = 0;         // from 0
    int m_nColumn = 0;      // from 0
    bool m_bMarked = false; // marked for switching
};
