#pragma once
// The registry of device links by name: a TCP client or a serial port number
// per name. One exists at most, made on first use and kept until the end
// (g_pConnectMgr). Used on the GUI thread.
//
// Registering a name again replaces its record; a replaced record stays
// allocated for the whole run, so a pointer that find() returned never
// dangles.

#include "link/cconnectinfo.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class CTcpClient;

class CConnectMgr : public QObject
{
    Q_OBJECT
public:
    // Makes the registry when there is none yet.
    static CConnectMgr *instance();

    // A null client or port 0 is a programming error (an assertion in debug
    // builds; otherwise refused with a developer trace, nothing registered).
    static void addTcp(const QString &name, CTcpClient *tcpClient);
    static void addCom(const QString &name, int comPort);
    // Replace a registered name's record; false (nothing changes) when the
    // name is not registered or there is no registry yet.
    static bool replaceTcp(const QString &name, CTcpClient *tcpClient);
    static bool replaceCom(const QString &name, int comPort);
    // Makes the registry if needed; the record of the name, or null.
    static CConnectInfo *find(const QString &name);
    // Neither makes the registry: false / 0 when there is none.
    static bool contains(const QString &name);
    static int linkKindOf(const QString &name);

private:
    CConnectMgr();
    void store(const QString &name, const CConnectInfo &info);

    QMap<QString, CConnectInfo *> m_links;
    std::vector<std::unique_ptr<CConnectInfo>> m_records;   // every record ever made
};

extern CConnectMgr *g_pConnectMgr;
