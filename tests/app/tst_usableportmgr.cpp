// The usable-port registry (what the last port scan found, the layer table
// by card type, and who owns the scanned records) and one wall's power-grid
// registry.

#include "app/cdatadirectconnect.h"
#include "app/cdatadirectconnectmgr.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"

#include <QPointer>
#include <QTreeWidgetItem>
#include <QtTest>

// The power-grid and matrix registries use cells only as keys; the cells
// belong to the wall and matrix views, which this library does not link.
class CItemDirectConnect
{
};
class CItemMatrix
{
};

class TestUsablePortMgr : public QObject
{
    Q_OBJECT
private slots:
    void layerCountByCardType_data();
    void layerCountByCardType();
    void nonPositivePortsRefused_data();
    void nonPositivePortsRefused();
    void replacedRecordStaysAlive();
    void clearKeepsPreviewFlagAndTableFreesRecords();
    void shownRecordsPassToTheViews();
    void unlistedOutputLetGo_data();
    void unlistedOutputLetGo();

    void gridDataBindings();
    void gridDeleteData();
};

void TestUsablePortMgr::layerCountByCardType_data()
{
    QTest::addColumn<int>("cardType");
    QTest::addColumn<int>("layers");
    // Every splice card of the table, then codes without entry.
    const struct { int code; int layers; const char *card; } rows[] = {
        {58, 1, "M-HDMI-PJ"}, {59, 1, "M-DVI-PJ"}, {60, 1, "M-VGA-PJ"},
        {52, 2, "PJ-HDMI"}, {51, 2, "PJ-DVI"}, {53, 2, "PJ-HD"}, {54, 2, "PJ-Fiber"},
        {61, 2, "M-YUV-PJ"}, {62, 2, "M-CVYC-PJ"}, {63, 2, "M-AllCV-PJ"},
        {64, 2, "M-HDBaseT-PJ"}, {65, 2, "M-RJ45-PJ"}, {66, 2, "M-SDI-PJ"},
        {67, 2, "M-H264-PJ"}, {56, 4, "PJ-HD2"}, {55, 4, "PJ-DVI2"}, {57, 4, "PJ-Fiber2"},
        {5, 0, "ordinary HDMI card"}, {0, 0, "unknown card"}, {13, 0, "preview output card"},
        {50, 0, "last ordinary code"}, {68, 0, "beyond the table"}, {-1, 0, "negative code"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.card) << row.code << row.layers;
}

void TestUsablePortMgr::layerCountByCardType()
{
    QFETCH(int, cardType);
    QFETCH(int, layers);
    CUsablePortMgr mgr;
    QCOMPARE(mgr.layersByCardType.size(), 17);
    QCOMPARE(mgr.getLayerCount(cardType), layers);
    QCOMPARE(mgr.layersByCardType.size(), 17);   // a lookup adds nothing
}

void TestUsablePortMgr::nonPositivePortsRefused_data()
{
    QTest::addColumn<int>("port");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
}

void TestUsablePortMgr::nonPositivePortsRefused()
{
    QFETCH(int, port);
    CUsablePortMgr mgr;
    CDataInput input;
    CDataMatrixOutput output;
    QVERIFY(!mgr.setInputPort(port, &input));
    QVERIFY(!mgr.setOutputPort(port, &output));
    QVERIFY(mgr.inputs.isEmpty());
    QVERIFY(mgr.outputs.isEmpty());
    QVERIFY(!mgr.getInputPort(port));
    QVERIFY(!mgr.getOutputPort(port));

    // Null records are refused too, and absent ports give null.
    QVERIFY(!mgr.setInputPort(1, nullptr));
    QVERIFY(!mgr.setOutputPort(1, nullptr));
    QVERIFY(mgr.inputs.isEmpty() && mgr.outputs.isEmpty());
    QVERIFY(!mgr.getInputPort(1));
    QVERIFY(!mgr.getOutputPort(1));
}

void TestUsablePortMgr::replacedRecordStaysAlive()
{
    QPointer<CDataInput> firstInput = new CDataInput;
    QPointer<CDataInput> secondInput = new CDataInput;
    QPointer<CDataMatrixOutput> firstOutput = new CDataMatrixOutput;
    QPointer<CDataMatrixOutput> secondOutput = new CDataMatrixOutput;
    {
        CUsablePortMgr mgr;
        QVERIFY(!mgr.setInputPort(4, firstInput));
        QVERIFY(!mgr.setOutputPort(4, firstOutput));
        QCOMPARE(mgr.setInputPort(4, secondInput), firstInput.data());
        QCOMPARE(mgr.setOutputPort(4, secondOutput), firstOutput.data());
        QCOMPARE(mgr.getInputPort(4), secondInput.data());
        QCOMPARE(mgr.getOutputPort(4), secondOutput.data());

        // A record handed back is the caller's; letting it go frees it.
        QVERIFY(firstInput && firstOutput);
        mgr.releaseInput(firstInput);
        mgr.releaseOutput(firstOutput);
        QVERIFY(!firstInput && !firstOutput);
        // One still registered is not freed.
        mgr.releaseInput(secondInput);
        mgr.releaseOutput(secondOutput);
        QVERIFY(secondInput && secondOutput);
    }
    // The registry frees what it holds when it goes.
    QVERIFY(!secondInput && !secondOutput);
}

void TestUsablePortMgr::clearKeepsPreviewFlagAndTableFreesRecords()
{
    CUsablePortMgr mgr;
    QPointer<CDataInput> input = new CDataInput;
    QPointer<CDataMatrixOutput> output = new CDataMatrixOutput;
    mgr.inputPorts = {1};
    mgr.outputPorts = {2};
    mgr.spliceOutputPorts = {3};
    mgr.setInputPort(1, input);
    mgr.setOutputPort(2, output);
    // One record under two ports is freed once.
    mgr.setOutputPort(3, output);
    mgr.browseCardFound = true;

    mgr.clear();
    QVERIFY(mgr.inputPorts.isEmpty());
    QVERIFY(mgr.outputPorts.isEmpty());
    QVERIFY(mgr.spliceOutputPorts.isEmpty());
    QVERIFY(mgr.inputs.isEmpty());
    QVERIFY(mgr.outputs.isEmpty());
    QCOMPARE(mgr.browseCardFound, true);
    QCOMPARE(mgr.layersByCardType.size(), 17);
    QCOMPARE(mgr.getLayerCount(55), 4);
    // No view shows them: the scan's records go with the scan.
    QVERIFY(!input);
    QVERIFY(!output);
}

void TestUsablePortMgr::shownRecordsPassToTheViews()
{
    // The program's registries: the usable ports, the input tree's and the
    // matrix view's.
    CUsablePortMgr scan;
    CTreeWidgetSignalMgr tree;
    CDataMatrixOutputMgr matrix;
    g_pUsablePortMgr = &scan;
    g_pTreeWidgetSignalMgr = &tree;
    g_pDataMatrixOutputMgr = &matrix;
    QTreeWidgetItem item;
    CItemMatrix cell;

    QPointer<CDataInput> input = new CDataInput;
    QPointer<CDataMatrixOutput> output = new CDataMatrixOutput;
    input->port = 1;
    output->outputPort = 2;
    scan.setInputPort(1, input);
    scan.setOutputPort(2, output);
    tree.setInput(&item, input);
    matrix.setOutput(&cell, output);

    // While the scan holds them, a view that lets them go does not free them.
    tree.removeInput(&item);
    matrix.removeOutput(&cell);
    QVERIFY(input && output);
    tree.setInput(&item, input);
    matrix.setOutput(&cell, output);

    // The next scan starts: the views keep what they show...
    scan.clear();
    QVERIFY(input && output);
    QCOMPARE(tree.getInput(&item), input.data());

    // ...and free it when they let it go.
    tree.removeInput(&item);
    matrix.removeOutput(&cell);
    QVERIFY(!input && !output);

    g_pUsablePortMgr = nullptr;
    g_pTreeWidgetSignalMgr = nullptr;
    g_pDataMatrixOutputMgr = nullptr;
}

void TestUsablePortMgr::unlistedOutputLetGo_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown by the matrix view") << true;
    QTest::newRow("shown nowhere") << false;
}

void TestUsablePortMgr::unlistedOutputLetGo()
{
    QFETCH(bool, shown);
    CUsablePortMgr scan;
    CDataMatrixOutputMgr matrix;
    g_pUsablePortMgr = &scan;
    g_pDataMatrixOutputMgr = &matrix;
    CItemMatrix cell;

    // Listed as an ordinary output, then as a splice output: in one list.
    QPointer<CDataMatrixOutput> output = new CDataMatrixOutput;
    output->outputPort = 2;
    scan.listOutputPort(2, false);
    scan.listOutputPort(2, true);
    scan.listOutputPort(2, true);
    scan.setOutputPort(2, output);
    QVERIFY(scan.outputPorts.isEmpty());
    QCOMPARE(scan.spliceOutputPorts, QList<int>{2});
    if (shown)
        matrix.setOutput(&cell, output);

    // Its last report names the preview card: out of both lists, and the
    // record stays only with a view that shows it, which frees it in turn.
    scan.unlistOutputPort(2);
    QVERIFY(scan.outputPorts.isEmpty() && scan.spliceOutputPorts.isEmpty());
    QVERIFY(scan.outputs.isEmpty());
    QCOMPARE(!output.isNull(), shown);
    matrix.removeOutput(&cell);
    QVERIFY(!output);

    g_pUsablePortMgr = nullptr;
    g_pDataMatrixOutputMgr = nullptr;
}

void TestUsablePortMgr::gridDataBindings()
{
    CDataDirectConnectMgr mgr;
    CItemDirectConnect cell;
    CItemDirectConnect other;
    auto *on = new CDataDirectConnect;
    on->m_nState = 1;

    QVERIFY(!mgr.setData(nullptr, on));
    QVERIFY(mgr.dataByItem.isEmpty());
    QVERIFY(!mgr.setData(&cell, nullptr));
    QVERIFY(mgr.dataByItem.isEmpty());
    QVERIFY(!mgr.getData(nullptr));
    QVERIFY(!mgr.getData(&cell));

    QVERIFY(!mgr.setData(&cell, on));
    QCOMPARE(mgr.getData(&cell), on);
    QVERIFY(!mgr.getData(&other));

    auto *off = new CDataDirectConnect;
    off->m_nState = 2;
    QPointer<CDataDirectConnect> onAlive = on;
    QCOMPARE(mgr.setData(&cell, off), on);
    QVERIFY(onAlive);
    QCOMPARE(mgr.getData(&cell)->m_nState, 2);
    delete on;
}

void TestUsablePortMgr::gridDeleteData()
{
    CDataDirectConnectMgr mgr;
    CItemDirectConnect cell;
    CItemDirectConnect unbound;
    QPointer<CDataDirectConnect> data = new CDataDirectConnect;
    mgr.setData(&cell, data);

    mgr.deleteData(nullptr);
    mgr.deleteData(&unbound);
    QVERIFY(data);

    mgr.deleteData(&cell);
    QVERIFY(!data);
    QVERIFY(!mgr.getData(&cell));
    QVERIFY(mgr.dataByItem.isEmpty());
}

QTEST_MAIN(TestUsablePortMgr)
#include "tst_usableportmgr.moc"
