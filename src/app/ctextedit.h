#pragma once
// A text box with its own context menu: "Copy" (the selection), "Clear"
// (the whole text) and "Select All". The command monitor shows the received
// text in one.

#include <QTextEdit>

class CTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit CTextEdit(QWidget *parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void sl_Clear();
};
