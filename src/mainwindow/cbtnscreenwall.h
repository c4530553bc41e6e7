#pragma once
// A ribbon button whose text the operator renames in place: F2 or the
// context menu's "Rename(&F2)" opens a line editor over the text under the
// icon; Enter or leaving the editor takes its text as the button's text.
// The wall buttons use it, their text being the wall's name.

#include "mainwindow/ctoolbarbutton.h"

class QLineEdit;

class CBtnScreenWall : public CToolBarButton
{
    Q_OBJECT
public:
    explicit CBtnScreenWall(QWidget *parent = nullptr);

    // The in-place editor (hidden unless a rename is under way).
    QLineEdit *nameEditor() const { return m_pLineEdit; }

public slots:
    void sl_editingFinished();
    void sl_rename();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QLineEdit *m_pLineEdit = nullptr;
};
