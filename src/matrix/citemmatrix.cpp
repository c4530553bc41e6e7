#include "matrix/citemmatrix.h"

CItemMatrix::CItemMatrix(QGraphicsItem *parent)
    : CArrangeItem(parent)
{
    setAcceptDrops(true);
    setFlags(QGraphicsItem::ItemIsSelectable);
    setAcceptHoverEvents(true);
}

CItemMatrix::~CItemMatrix() = default;
