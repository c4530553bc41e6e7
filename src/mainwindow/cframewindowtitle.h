#pragma once
// The title-bar frame of the frameless main window: dragging it moves the
// main window, unless the main window is maximised.

#include <QFrame>

class CFrameWindowTitle : public QFrame
{
    Q_OBJECT
public:
    explicit CFrameWindowTitle(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_nLastX = 0;
    int m_nLastY = 0;
};
