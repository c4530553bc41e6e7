#pragma once
// The device's captions over a wall.

#include <QDialog>

class CDlgSpliceCaptionSetting : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSpliceCaptionSetting(QWidget *parent = nullptr);
};
