/*
 * Sets up a logged-in main window inside its own folder, links it to a local DevicePeer, and opens
 * the slot pages through real clicks. The free functions read and set each slot row's saved state
 * and icon. The constructor switches the working directory, and the destructor restores it only
 * after it has unlinked and destroyed the window. CommandClock stamps each command text echoed by
 * the codec notifier with the milliseconds since the clock was constructed, and gap compares those
 * stamps.
 */
#include "helper_planslots.h"

#include "helper_devicelink.h"

#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplandev.h"
#include "plans/ctreewidgetmatrixplandev.h"
#include "protocol/ccodecnotifier.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

PlanSlotsFixture::PlanSlotsFixture()
    : window(std::make_unique<MainWindowFixture>())
{
    // The old directory is kept so the destructor can return to it.
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(window->folder().path());   // the analysis thread logs here
    window->login(QStringLiteral("Administrators"));
}

PlanSlotsFixture::~PlanSlotsFixture()
{
    // Unlinking comes before the window is reset, because unlink reaches the communication dialog
    // through widget().
    unlink();
    window.reset();
    g_strProjectFile.clear();
    QDir::setCurrent(m_oldDir);
}

bool PlanSlotsFixture::ensureLinked()
{
    // Short-circuit: an existing link with a peer client is reused, and only otherwise is a new
    // connection made through the window.
    return (g_bConnected && peer.hasClient()) || connectToAnsweringDevice(*window, peer);
}

void PlanSlotsFixture::unlink()
{
    widget().dlgCommunicate()->disconnectDevice();
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
}

QByteArray PlanSlotsFixture::receivedAfter(int ms)
{
    DevicePeer::pump(ms);
    return peer.received();
}

bool PlanSlotsFixture::showWindow()
{
    // A window that is already visible needs no wait for exposure.
    if (widget().isVisible())
        return true;
    widget().show();
    return QTest::qWaitForWindowExposed(&widget());
}

void PlanSlotsFixture::clickViewTab(int index)
{
    QTabBar *bar = widget().findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

bool PlanSlotsFixture::showMatrixSlots()
{
    if (!showWindow())
        return false;
    // Tab index 1 is the matrix view, and the drawer header is found by its text.
    clickViewTab(1);
    QWidget *drawer = widget().findChild<QWidget *>(QStringLiteral("pageMatrix"));
    for (QPushButton *header : drawer->findChildren<QPushButton *>()) {
        if (header->text() == QLatin1String("Profiles(Device)"))
            header->click();
    }
    QCoreApplication::processEvents();
    // The visibility of the slot tree tells whether the page actually opened.
    return widget().getMatrixPlanDevTree()->isVisible();
}

bool PlanSlotsFixture::showWallSlots(int wall)
{
    if (!showWindow())
        return false;
    window->button(QStringLiteral("screenWall%1Button").arg(wall))->click();
    clickViewTab(2);
    QCoreApplication::processEvents();
    return widget().getJointPlanDevTree(wall)->isVisible();
}

QString savedFlags(const QTreeWidget *tree)
{
    QString flags;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        flags += CTreeWidgetPlanDevBase::isSlotSaved(tree->topLevelItem(row)) ? '1' : '0';
    return flags;
}

QString slotIcons(const QTreeWidget *tree)
{
    // Both reference icons are rendered at the same 16x16 size as the row icons, so the images
    // compare pixel for pixel.
    const QSize size(16, 16);
    const QImage saved = QIcon(QStringLiteral(":/images/JointPlanSave.png")).pixmap(size).toImage();
    const QImage notSaved = QIcon(QStringLiteral(":/images/JointPlanNoSave.png")).pixmap(size).toImage();
    QString icons;
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QIcon icon = tree->topLevelItem(row)->icon(0);
        const QImage shown = icon.isNull() ? QImage() : icon.pixmap(size).toImage();
        // A row with no icon gives a null image, which matches neither reference and counts as
        // '?'.
        icons += shown == saved ? 's' : shown == notSaved ? 'n' : '?';
    }
    return icons;
}

void presetSlots(QTreeWidget *tree, const QList<int> &savedRows)
{
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        CTreeWidgetPlanDevBase::setSlotSaved(tree->topLevelItem(row), savedRows.contains(row));
}

void doubleClickRow(QTreeWidget *tree, int row)
{
    const QPoint at = tree->visualItemRect(tree->topLevelItem(row)).center();
    // The first click of a double click makes the row current; Qt's test
    // double click sends only the second.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

CommandClock::CommandClock()
{
    m_clock.start();
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, this,
            [this](const QString &text) { m_built.append({text, m_clock.elapsed()}); });
}

qint64 CommandClock::gap(const QString &first, const QString &next) const
{
    // Finds the first record of first. If there is none, i ends at size, the inner loop runs zero
    // times and the result is -1.
    int i = 0;
    while (i < m_built.size() && m_built.at(i).first != first)
        ++i;
    // Only records after i count, so a next built before first is ignored. Records
    // (A,10),(B,40),(A,60),(B,95) give gap("A","B") = 40-10 = 30.
    for (int j = i + 1; j < m_built.size(); ++j) {
        if (m_built.at(j).first == next)
            return m_built.at(j).second - m_built.at(i).second;
    }
    return -1;
}
