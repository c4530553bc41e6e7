#pragma once
// The send facade: the one road by which commands reach the device.

#include <QObject>
#include <QString>

class CTcpClient;
class CSerialClient;

class CBaseHost : public QObject
{
    Q_OBJECT
public:
    explicit CBaseHost(QObject *parent = nullptr);
    ~CBaseHost() override;

    void setTcpClient(CTcpClient *client);
    CSerialClient *setSerialClient(CSerialClient *client);

    CTcpClient *m_pTcpClient = nullptr;       // not owned
    CSerialClient *m_pSerialClient = nullptr; // not owned
};

extern CBaseHost *g_pBaseHost;
