#include "mainwindow/cframewindowtitle.h"

#include "mainwindow/widget.h"

#include <QMouseEvent>

CFrameWindowTitle::CFrameWindowTitle(QWidget *parent) : QFrame(parent) {}

void CFrameWindowTitle::mousePressEvent(QMouseEvent *event)
{
    // The main window's own buttons clear the flag; the next press here arms it again.
    if (g_pWidget)
        g_pWidget->setTitleBarDrag(true);
    const QPoint global = event->globalPos(); // whole pixels, rounded
    m_nLastX = global.x();
    m_nLastY = global.y();
}

void CFrameWindowTitle::mouseMoveEvent(QMouseEvent *event)
{
    if (!g_pWidget || g_pWidget->isMaximized())
        return;
    const QPoint global = event->globalPos();
    const int dx = global.x() - m_nLastX;
    const int dy = global.y() - m_nLastY;
    m_nLastX = global.x();
    m_nLastY = global.y();
    if (g_pWidget->titleBarDrag())
        g_pWidget->move(g_pWidget->x() + dx, g_pWidget->y() + dy);
}
