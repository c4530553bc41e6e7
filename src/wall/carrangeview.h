#pragma once
// The wall view: shows one video wall at a time. Built out by the wall-view
// work; for now it is an empty graphics view the main window can hold.

#include <QGraphicsView>

class CArrangeView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit CArrangeView(QWidget *parent = nullptr);
    ~CArrangeView() override;
};
