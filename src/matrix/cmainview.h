#pragma once
// The matrix view: shows the output cells of the matrix scene. Built out by
// the matrix-view work; for now it is an empty graphics view the main window
// can hold.

#include <QGraphicsView>

class CMainView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit CMainView(QWidget *parent = nullptr);
    ~CMainView() override;
};
