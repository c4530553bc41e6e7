#include "mainwindow/cframewindowtitle.h"

#include "mainwindow/widget.h"

#include <QMouseEvent>

CFrameWindowTitle::CFrameWindowTitle(QWidget *parent) : QFrame(parent) {}

void CFrameWindowTitle::mousePressEvent(QMouseEvent *event)
{
    if (g_pWidget)
        g_pWidget->setTitleBarDrag(true);
    m_nLastX = event->globalPos().x();
    m_nLastY = event->globalPos().y();
}

void CFrameWindowTitle::mouseMoveEvent(QMouseEvent *event)
{
    if (!g_pWidget || g_pWidget->isMaximized())
        return;
    const int dx = event->globalPos().x() - m_nLastX;
    const int dy = event->globalPos().y() - m_nLastY;
    m_nLastX = event->globalPos().x();
    m_nLastY = event->globalPos().y();
    if (g_pWidget->titleBarDrag())
        g_pWidget->move(g_pWidget->pos() + QPoint(dx, dy));
}
