#pragma once
// One named link of the connection registry: a TCP client or a serial port
// number.

class CTcpClient;

struct CConnectInfo {
    enum LinkKind { None = 0, Com = 1, Tcp = 2 };

    CTcpClient *tcpClient = nullptr;   // not owned; null in a serial record
    int comPort = 0;                   // 0 in a TCP record
    int linkKind = None;
};
