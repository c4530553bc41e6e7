#pragma once
// Data of one cell of a wall's power grid: the power state of the cell's screen.

#include <QObject>

class CDataDirectConnect : public QObject
{
    Q_OBJECT
public:
    explicit CDataDirectConnect(QObject *parent = nullptr);

    int m_nState = 2;   // 1 on, 2 off
};
