/*
 * Turns a splice plan's windows into plain values, writes a plan as device instruction text and
 * appends that text to a file. take returns the plan's stored copies when it has them; when the
 * plan's window object is a window manager, it converts each live window through valuesOf.
 * instructions writes one wall line, then one open line per value, with the scene geometry scaled
 * to device pixels. appendToFile reads the whole former file and writes the former content plus
 * the new bytes back as one file.
 */
#include "wall/jointplanwindows.h"

#include "app/cplanjoint.h"
#include "app/cplanjointwindows.h"
#include "app/csafesavefile.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"

#include <QFile>
#include <QFileInfo>

namespace JointPlanWindows {

WallWindowRecord valuesOf(const CItemOpenWindow &window)
{
    WallWindowRecord values;
    values.nWindowId = window.m_nWindowId;
    values.nInputPort = window.m_nInputPort;
    values.nLayer = window.m_nLayer;
    // scenePos is the item's position in scene coordinates, not its position relative to a parent
    // item.
    const QPointF at = window.scenePos();
    values.dX = at.x();
    values.dY = at.y();
    values.dWidth = window.m_dWidth;
    values.dHeight = window.m_dHeight;
    values.nNoLiveVideo = window.m_nNoLiveVideo;
    values.bLatched = window.m_bLatched;
    return values;
}

QList<WallWindowRecord> take(const CPlanJoint &plan)
{
    // A plan that holds plain copies is returned as it is; only a window manager's list needs
    // converting.
    if (const auto *copies = qobject_cast<const CPlanJointWindows *>(plan.windows))
        return copies->windows;
    QList<WallWindowRecord> taken;
    const auto *mgr = qobject_cast<const CItemOpenWindowMgr *>(plan.windows);
    if (!mgr)
        return taken;
    for (const CItemOpenWindow *window : mgr->m_listWindow) {
        if (!window)
            continue;
        taken.append(valuesOf(*window));
    }
    return taken;
}

QByteArray instructions(int wall, int rows, int columns, const QList<WallWindowRecord> &windows)
{
    // The int conversion truncates toward zero: a scene x of 80.3 gives int(321.2) = 321 device
    // pixels.
    const auto device = [](double sceneValue) { return int(sceneValue * 4); };
    QString text = QStringLiteral("<#VIR%1,%2,%3>\r\n").arg(wall).arg(rows).arg(columns);
    for (const WallWindowRecord &window : windows) {
        text += QStringLiteral("<#OPEN%1,%2,%3,%4,%5,%6,%7,%8>\r\n")
                    .arg(wall)
                    .arg(window.nWindowId)
                    .arg(window.nInputPort)
                    .arg(window.nLayer)
                    .arg(device(window.dX))
                    .arg(device(window.dY))
                    .arg(device(window.dWidth))
                    .arg(device(window.dHeight));
    }
    return text.toLatin1();
}

bool appendToFile(const QString &path, const QByteArray &bytes)
{
    QByteArray content;
    // A file that does not exist yet starts from empty content, so the first append creates it
    // holding just bytes.
    if (QFileInfo::exists(path)) {
        QFile former(path);
        if (!former.open(QIODevice::ReadOnly))
            return false;
        content = former.readAll();
        if (former.error() != QFileDevice::NoError)
            return false;
    }
    content += bytes;
    // Each append writes the whole content anew, so the cost grows with the size of the file.
    return CSafeSaveFile::writeWhole(path, content);
}

} // namespace JointPlanWindows
