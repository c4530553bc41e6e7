/*
 * Draws one screen cell of a power grid and tracks whether it is marked. On each call it looks up
 * its data through the global registry by the scene's grid number. A cell outside a grid scene, or
 * one without an entry, draws nothing and reads as OFF.
 */
#include "wall/citemdirectconnect.h"

#include "app/cdatadirectconnect.h"
#include "app/cdatadirectconnectmgr.h"
#include "wall/carrangescene.h"
#include "wall/cdatadirectconnecttotalmgr.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

CItemDirectConnect::CItemDirectConnect(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

CItemDirectConnect::~CItemDirectConnect() = default;

QRectF CItemDirectConnect::boundingRect() const
{
    return QRectF(0, 0, m_nWidth, m_nHeight);
}

CDataDirectConnect *CItemDirectConnect::data() const
{
    // Only a CArrangeScene carries the grid number; any other scene yields null.
    const auto *grid = qobject_cast<const CArrangeScene *>(scene());
    if (!grid || !g_pDataDirectConnectTotalMgr)
        return nullptr;
    const CDataDirectConnectMgr *mgr = g_pDataDirectConnectTotalMgr->getMgr(grid->m_nSceneNum);
    return mgr ? mgr->getData(const_cast<CItemDirectConnect *>(this)) : nullptr;
}

QString CItemDirectConnect::statusText() const
{
    const CDataDirectConnect *state = data();
    // Only state 1 counts as ON; a cell with no data also reads OFF.
    const bool on = state && state->m_nState == 1;
    return tr("%1:[%2]").arg(QStringLiteral("Screen Status"),
                             on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void CItemDirectConnect::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!data())
        return;

    QColor fill(100, 100, 100);
    if (m_bMarked)
        fill = fill.lighter(150);
    painter->setPen(QColor(255, 255, 255));
    painter->setBrush(fill);
    painter->drawRect(boundingRect().toRect());

    painter->setPen(QColor(183, 183, 183));
    // The number's box below is 30 units wide per ten: number 7 gets a box 30 wide, number 12 one
    // 60 wide.
    painter->setFont(QFont(tr("宋体"), 48));
    // The number's box is sized for the narrow digits of the Windows font;
    // the fallback fonts draw wider digits, which must not be cut off.
    painter->drawText(QRect(1, 1, (m_nNumber / 10 + 1) * 30, 60), Qt::TextDontClip,
                      QStringLiteral("%1").arg(m_nNumber));

    painter->setPen(QColor(0, 0, 0));
    painter->setFont(QFont(tr("宋体"), 9));
    painter->drawText(QRect(0, m_nHeight / 2 - 15, m_nWidth, 40), Qt::AlignCenter, statusText());
}

void CItemDirectConnect::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mousePressEvent(event);
    // Only a plain left or right press marks the cell, after the base handler has run; nothing
    // here unmarks it.
    if (event->modifiers() == Qt::NoModifier
        && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
        m_bMarked = true;
}

void CItemDirectConnect::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the move keeps the event at this item before the base handler runs.
    event->accept();
    QGraphicsObject::mouseMoveEvent(event);
}
