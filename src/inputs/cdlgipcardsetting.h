#pragma once
// The network and stream settings of an IP input card.

#include <QDialog>

class CDlgIpCardSetting : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgIpCardSetting(QWidget *parent = nullptr);
};
