#pragma once
// One resolution for several outputs: a table of the outputs and a list of
// resolutions. Built on the opener's stack with the output ports (ascending)
// for one exec(). Yes sets the resolution of every listed output (one command
// for all when every output of the matrix is listed) and reads it back.

#include "matrix/cbasedlgproperty.h"

#include <QList>

class QTableWidget;

class CDlgMultiOutputProperty : public CBaseDlgProperty
{
    Q_OBJECT
public:
    CDlgMultiOutputProperty(const QList<int> &ports, QWidget *parent = nullptr);

public slots:
    void sl_Ok() override;

private:
    void fillTable();
    void fillResolutionList();

    QList<int> m_listPorts;
    QTableWidget *m_pTable = nullptr;
};
