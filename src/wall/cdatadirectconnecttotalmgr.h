#pragma once
// The power-grid registries of the walls, one CDataDirectConnectMgr per grid.
// The registry owns the managers it holds.

#include <QList>
#include <QMap>
#include <QObject>

class CDataDirectConnectMgr;

class CDataDirectConnectTotalMgr : public QObject
{
    Q_OBJECT
public:
    explicit CDataDirectConnectTotalMgr(QObject *parent = nullptr);
    ~CDataDirectConnectTotalMgr() override;

    // Null for a number below 1 and for a number without manager.
    CDataDirectConnectMgr *getMgr(int number) const;
    // Registers mgr under number and returns the manager registered before
    // (the caller deletes it). A null manager or a number below 1 changes
    // nothing and gives null.
    CDataDirectConnectMgr *setMgr(int number, CDataDirectConnectMgr *mgr);

    QList<CDataDirectConnectMgr *> m_listMgr;
    QMap<int, CDataDirectConnectMgr *> m_mapMgr;
};

extern CDataDirectConnectTotalMgr *g_pDataDirectConnectTotalMgr;
