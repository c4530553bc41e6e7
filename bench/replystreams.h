#pragma once
// What the benchmarks of the reply path feed it: a recorded session of a
// 288-input, 288-output device and random bytes, and the program-wide
// registries that the actions of matched replies work on.

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QTreeWidgetItem>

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
// echoes of switching one input to a row of outputs, a heartbeat answer,
// temperature reports of the input and output cards, a resolution report,
// and now and then wall and network replies; at least minBytes long.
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
        stream += "<Resolution/" + QByteArray::number(input) + "/In/1920x1080x60Hz!>\r\n";
        if (round % 8 == 0) {
            stream += "<MAP1," + QByteArray::number(round % 16 + 1) + ','
                      + QByteArray::number(input) + ">\r\n<SIZE1,1920,1080>\r\n"
                      + "<SIPR:192.168.1.100>\r\n<GAR:192.168.1.1>\r\n";
        }
    }
    return stream;
}

// The last reply of a benchmark's stream: when its notification has reached
// the GUI thread, so has every effect before it.
constexpr int kMarkerPort = 999999;
inline QByteArray marker()
{
    return "<Audio/" + QByteArray::number(kMarkerPort) + "/1>\r\n";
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

// The registries as the running program has them once a 288x288 device is
// shown: every input bound to an item of the input tree, every output to a
// cell of the matrix view (a stand-in address: the registry only uses it as
// a key). Filled once; kept for the program's life.
inline void showAllPorts()
{
    createProgramRegistries();
    static bool shown = false;
    if (shown)
        return;
    shown = true;
    static char cells[kPorts] = {};
    for (int port = 1; port <= kPorts; ++port) {
        auto *item = new QTreeWidgetItem;
        auto *input = new CDataInput;
        input->port = port;
        input->name = QStringLiteral("Input %1").arg(port);
        input->cardType = 5;
        g_pTreeWidgetSignalMgr->setInput(item, input);
        g_pTreeWidgetSignalMgr->items.append(item);
        auto *cell = reinterpret_cast<CItemMatrix *>(&cells[port - 1]);
        auto *output = new CDataMatrixOutput;
        output->outputPort = port;
        output->cardType = 5;
        g_pDataMatrixOutputMgr->setOutput(cell, output);
        g_pDataMatrixOutputMgr->items.append(cell);
    }
}

} // namespace ReplyStreams
