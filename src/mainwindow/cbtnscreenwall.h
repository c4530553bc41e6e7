#pragma once
// A ribbon button whose caption the operator renames in place (F2 or the
// context menu). The wall buttons' captions are the wall names.

#include "mainwindow/ctoolbarbutton.h"

class QLineEdit;

class CBtnScreenWall : public CToolBarButton
{
    Q_OBJECT
public:
    explicit CBtnScreenWall(QWidget *parent = nullptr);

    void setWallNumber(int wall) { m_nWallNumber = wall; }
    int wallNumber() const { return m_nWallNumber; }

public slots:
    void sl_editingFinished();
    void sl_rename();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QLineEdit *m_pEdit;
    int m_nWallNumber = 0;
};
