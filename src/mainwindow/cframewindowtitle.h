#pragma once
// The frameless main window's title bar: dragging it moves the window
// unless the window is maximised.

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
