// A splice plan's instruction text and the file it is appended to: device
// pixels multiplied then truncated, CR LF line ends, former content kept.

#include "app/cplanjoint.h"
#include "app/cplanjointwindows.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/jointplanwindows.h"

#include "ordinaryusercopy.h"
#include "requiredcase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// How a plan holds its windows: none, a window manager's items (as a plan of
// earlier versions did), or plain copies (as a loaded or captured plan does).
enum class Holder { None, Items, Values };

// A plan of wall 2 with 3 × 4 screens and the given windows (x, y, w, h).
CPlanJoint *makePlan(const QList<QRectF> &rects, Holder holder = Holder::Items)
{
    auto *plan = new CPlanJoint;
    plan->wall = 2;
    plan->rows = 3;
    plan->columns = 4;
    if (holder == Holder::None)
        return plan;
    if (holder == Holder::Values) {
        auto *copies = new CPlanJointWindows;
        int id = 0;
        for (const QRectF &rect : rects) {
            WallWindowRecord window;
            window.nWindowId = ++id;
            window.nInputPort = 10 + id;
            window.nLayer = id;
            window.dX = rect.x();
            window.dY = rect.y();
            window.dWidth = rect.width();
            window.dHeight = rect.height();
            copies->windows.append(window);
        }
        plan->windows = copies;
        return plan;
    }
    auto *mgr = new CItemOpenWindowMgr;
    int id = 0;
    for (const QRectF &rect : rects) {
        auto *window = new CItemOpenWindow;
        window->setWindowRect(rect);
        window->m_nWindowId = ++id;
        window->m_nInputPort = 10 + id;
        window->m_nLayer = id;
        mgr->m_listWindow.append(window);
    }
    plan->windows = mgr;
    return plan;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestJointPlanExport : public QObject
{
    Q_OBJECT
private slots:
    void instructionLines_data();
    void instructionLines();
    void takenWindowsAreValues();
    void twoExportsKeepBoth();
    void unwritablePathFails();
};

void TestJointPlanExport::instructionLines_data()
{
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<int>("holder");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no window manager: the grid line only")
        << QList<QRectF>() << int(Holder::None) << QByteArray("<#VIR5,3,4>\r\n");
    QTest::newRow("no windows") << QList<QRectF>() << int(Holder::Items) << QByteArray("<#VIR5,3,4>\r\n");
    QTest::newRow("no copies") << QList<QRectF>() << int(Holder::Values) << QByteArray("<#VIR5,3,4>\r\n");
    // Multiplied by 4 first, then truncated: 10.75 -> 43, 50.6 -> 202.
    const QList<QRectF> fractions{QRectF(10.75, 20.3, 50.6, 30.2), QRectF(0, 180, 320, 180)};
    const QByteArray fractionLines("<#VIR5,3,4>\r\n<#OPEN5,1,11,1,43,81,202,120>\r\n"
                                   "<#OPEN5,2,12,2,0,720,1280,720>\r\n");
    QTest::newRow("fractions of a unit") << fractions << int(Holder::Items) << fractionLines;
    QTest::newRow("fractions of a unit, plain copies") << fractions << int(Holder::Values) << fractionLines;
}

void TestJointPlanExport::instructionLines()
{
    QFETCH(QList<QRectF>, rects);
    QFETCH(int, holder);
    QFETCH(QByteArray, text);
    QScopedPointer<CPlanJoint> plan(makePlan(rects, Holder(holder)));
    // The lines name the wall they are written for, not the plan's own.
    QCOMPARE(JointPlanWindows::instructions(5, plan->rows, plan->columns,
                                            JointPlanWindows::take(*plan)),
             text);
}

void TestJointPlanExport::takenWindowsAreValues()
{
    QScopedPointer<CPlanJoint> plan(makePlan({QRectF(10.75, 2, 50.6, 3)}));
    const QList<WallWindowRecord> taken = JointPlanWindows::take(*plan);
    plan->removeAllWindows();   // the plan changes while a recall waits
    QCOMPARE(taken.size(), 1);
    QCOMPARE(taken.first().dX, 10.75);
    QCOMPARE(taken.first().dWidth, 50.6);
    QCOMPARE(taken.first().nInputPort, 11);
}

void TestJointPlanExport::twoExportsKeepBoth()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("JointPlanOrder.txt"));
    QVERIFY(JointPlanWindows::appendToFile(path, "<#VIR1,1,1>\r\n"));
    QVERIFY(JointPlanWindows::appendToFile(path, "<#VIR2,2,2>\r\n<#OPEN2,1,1,1,0,0,4,4>\r\n"));
    QCOMPARE(fileBytes(path), QByteArray("<#VIR1,1,1>\r\n<#VIR2,2,2>\r\n<#OPEN2,1,1,1,0,0,4,4>\r\n"));
}

// Root reads through file modes: the case runs as an ordinary user.
void TestJointPlanExport::unwritablePathFails()
{
    RUN_AS_ORDINARY_USER();
    QTemporaryDir dir;
    QVERIFY(!JointPlanWindows::appendToFile(dir.path(), "<#VIR1,1,1>\r\n"));   // a folder
    QVERIFY(!JointPlanWindows::appendToFile(dir.filePath("missing/plan.txt"), "<#VIR1,1,1>\r\n"));
    // A file that cannot be read is not replaced by one without its content.
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    QFile file(locked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("former\r\n");
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    if (QFile(locked).open(QIODevice::ReadOnly))
        SKIP_UNLESS_REQUIRED(kRequireOtherUser, QStringLiteral("running with rights that read any file"));
    QVERIFY(!JointPlanWindows::appendToFile(locked, "<#VIR1,1,1>\r\n"));
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(fileBytes(locked), QByteArray("former\r\n"));
}

QTEST_MAIN(TestJointPlanExport)
#include "tst_jointplanrecallexport.moc"
