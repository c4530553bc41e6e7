#pragma once
// What the benchmarks of the reply path feed it: a recorded session of a
// 288-input, 288-output device and random bytes, and the program-wide
// registries that the actions of matched replies work on.

#include "app/cappstatus.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace ReplyStreams {

constexpr int kPorts = 288;

// The device's answer to a port scan: the frame and one report per port.
inline QByteArray portScan()
{
    QByteArray scan("<Port/StartScanning>\r\n");
    for (const char *direction : {"In", "Out"}) {
        for (int port = 1; port <= kPorts; ++port) {
            scan += "<Port /" + QByteArray::number(port) + '/' + direction + "/HDMI/V1."
                    + QByteArray::number(port % 10) + "/V2.0>\r\n";
        }
    }
    scan += "<Port/StopScanning>\r\n";
    return scan;
}

// A port scan, then rounds of what a connected device keeps sending: the
// echoes of switching one input to a row of outputs, a heartbeat answer and
// temperature reports of the input and output cards; at least minBytes long.
inline QByteArray realisticSession(int minBytes)
{
    QByteArray stream = portScan();
    for (int round = 0; stream.size() < minBytes; ++round) {
        const int input = round % kPorts + 1;
        for (int i = 0; i < 16; ++i) {
            const int output = (round * 16 + i) % kPorts + 1;
            stream += "V:" + QByteArray::number(input) + "->" + QByteArray::number(output)
                      + ";\r\n";
        }
        stream += "<HeartBeat>\r\n";
        const int card = round % (kPorts / 8);
        stream += "<Temp/[" + QByteArray::number(card * 8 + 1) + ','
                  + QByteArray::number(card * 8 + 8) + "]/In/41.5>\r\n";
        stream += "<Temp/[" + QByteArray::number(card * 8 + 1) + ','
                  + QByteArray::number(card * 8 + 8) + "]/Out/43.0>\r\n";
    }
    return stream;
}

inline QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(n, '\0');
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), n / int(sizeof(quint32)));
    return bytes;
}

// The registries the start-up creates, which the actions of the port scan,
// the model reply and the temperature reports change.
inline void createProgramRegistries()
{
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    if (!g_pUsablePortMgr)
        g_pUsablePortMgr = new CUsablePortMgr;
    if (!g_pTreeWidgetSignalMgr)
        g_pTreeWidgetSignalMgr = new CTreeWidgetSignalMgr;
    if (!g_pDataMatrixOutputMgr)
        g_pDataMatrixOutputMgr = new CDataMatrixOutputMgr;
}

} // namespace ReplyStreams
